/*
 * Describes the captain's base combat values and finds a row by CommanderIdx. The table hands its
 * rows to the index on each lookup, and the index reads the key from a row through the lambda it
 * was built with.
 */
#pragma once

#include "game/tables/SpecDataIntIndex.h"
#include "game/tables/SpecTable.h"

#include <string>

namespace Morvane::Template {

/// One row of SpecData_CommanderDef.
struct CommanderDefData {
    FIELDS(CommanderDefData, Idx, CommanderIdx, Name, AttackRange, SlopRate, CriticalChance, CriticalDmg, NameLocalKey)

    int Idx = 0;
    int CommanderIdx = 0;
    std::string Name; // designer's name
    float AttackRange = 0.0f; // world units
    float SlopRate = 0.0f;
    float CriticalChance = 0.0f;
    float CriticalDmg = 0.0f;
    std::string NameLocalKey;
};

/// The captain.
class SpecData_CommanderDef final : public SpecTable<CommanderDefData> {
    SPEC_DATA(SpecData_CommanderDef)

    SpecRow<CommanderDefData> GetCommanderData(int commanderIdx) const
    {
        return _byCommanderIdx.Get(datas, commanderIdx);
    }

private:
    // Keyed by CommanderIdx, not Idx, so passing a row's Idx to GetCommanderData can find another
    // captain or none.
    mutable SpecDataIntIndex<CommanderDefData> _byCommanderIdx { [](const CommanderDefData& row) {
        return row.CommanderIdx;
    } };
};

} // namespace Morvane::Template
