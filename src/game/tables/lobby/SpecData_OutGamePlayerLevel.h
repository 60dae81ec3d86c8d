#pragma once

#include "game/tables/SpecDataIntIndex.h"
#include "game/tables/SpecTable.h"

#include <vector>

namespace Morvane::Template {

/// One account level.
struct OutGamePlayerLevelData {
    FIELDS(OutGamePlayerLevelData, Level, Required_XP_Player, Reward_Idx, Reward_Amount)

    int Level = 0;
    int Required_XP_Player = 0; // experience at this level to reach the next; the rest carries over
    std::vector<int> Reward_Idx; // granted on reaching this level
    std::vector<int> Reward_Amount; // pairwise with Reward_Idx
};

/// The player's account levels.
class SpecData_OutGamePlayerLevel final : public SpecTable<OutGamePlayerLevelData> {
    SPEC_DATA(SpecData_OutGamePlayerLevel)

    SpecRow<OutGamePlayerLevelData> GetLevelData(int level) const { return _byLevel.Get(datas, level); }

private:
    mutable SpecDataIntIndex<OutGamePlayerLevelData> _byLevel { [](const OutGamePlayerLevelData& row) {
        return row.Level;
    } };
};

} // namespace Morvane::Template
