#pragma once

#include "game/tables/SpecDataIntIndex.h"
#include "game/tables/SpecTable.h"
#include "game/tables/ingame/ISpellChanceSpec.h"

namespace Morvane::Template {

/// One row of SpecData_InGameSpellChance.
struct InGameSpellChanceData : ISpellChanceData {
    FIELDS(InGameSpellChanceData)
};

/// Co-op summon-grade weights per summon level.
class SpecData_InGameSpellChance final : public SpecTable<InGameSpellChanceData>, public ISpellChanceSpec {
    SPEC_DATA(SpecData_InGameSpellChance)

    /// The row of a summon level, as its own type.
    SpecRow<InGameSpellChanceData> GetRow(int level) const { return _byLevel.Get(datas, level); }
    SpecRow<ISpellChanceData> GetData(int level) const override { return GetRow(level); }
    /// The largest Level; 0 for an empty table.
    int GetMaxLevel() const override
    {
        int result = 0;
        for (const InGameSpellChanceData& row : datas)
            result = row.Level > result ? row.Level : result;
        return result;
    }

private:
    mutable SpecDataIntIndex<InGameSpellChanceData> _byLevel { [](const InGameSpellChanceData& row) {
        return row.Level;
    } };
};

} // namespace Morvane::Template
