#pragma once

#include "game/tables/SpecDataIntIndex.h"
#include "game/tables/SpecTable.h"
#include "game/tables/ingame/ISpellChanceSpec.h"

namespace Morvane::Template {

/// One row of SpecData_PvPInGameSpellChance.
struct PvPInGameSpellChanceData : ISpellChanceData {
    FIELDS(PvPInGameSpellChanceData)
};

/// PvP summon-grade weights per summon level.
class SpecData_PvPInGameSpellChance final : public SpecTable<PvPInGameSpellChanceData>, public ISpellChanceSpec {
    SPEC_DATA(SpecData_PvPInGameSpellChance)

    /// The row of a summon level, as its own type.
    SpecRow<PvPInGameSpellChanceData> GetRow(int level) const { return _byLevel.Get(datas, level); }
    SpecRow<ISpellChanceData> GetData(int level) const override { return GetRow(level); }
    /// The largest Level; 0 for an empty table.
    int GetMaxLevel() const override
    {
        int result = 0;
        for (const PvPInGameSpellChanceData& row : datas)
            result = row.Level > result ? row.Level : result;
        return result;
    }

private:
    mutable SpecDataIntIndex<PvPInGameSpellChanceData> _byLevel { [](const PvPInGameSpellChanceData& row) {
        return row.Level;
    } };
};

} // namespace Morvane::Template
