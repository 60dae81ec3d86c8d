#pragma once

#include "game/tables/SpecDataIntIndex.h"
#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One row of SpecData_CommanderSkinUpgrade.
struct CommanderSkinUpgradeData {
    FIELDS(CommanderSkinUpgradeData, Idx, Level, NeedCount)

    int Idx = 0;
    int Level = 0; // current skin level
    int NeedCount = 0; // cards consumed from Level to Level + 1; an integer in the grade's type on the wire
};

/// Captain skin level steps, shared by all captain skins.
class SpecData_CommanderSkinUpgrade final : public SpecTable<CommanderSkinUpgradeData> {
    SPEC_DATA(SpecData_CommanderSkinUpgrade)

    int GetNeedCount(int level) const
    {
        const SpecRow<CommanderSkinUpgradeData> row = _byLevel.Get(datas, level);
        return row ? row->NeedCount : 0;
    }

private:
    mutable SpecDataIntIndex<CommanderSkinUpgradeData> _byLevel { [](const CommanderSkinUpgradeData& row) {
        return row.Level;
    } };
};

} // namespace Morvane::Template
