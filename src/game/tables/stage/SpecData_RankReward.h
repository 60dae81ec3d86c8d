#pragma once

#include "game/tables/SpecTable.h"
#include "game/tables/enums/EDifficultyLevel.h"

namespace Morvane::Template {

/// One row of SpecData_RankReward.
struct RankRewardData {
    FIELDS(RankRewardData, Idx, Mode, Rank, Reward_Idx, Reward_Amount)

    int Idx = 0;
    EDifficultyLevel Mode = EDifficultyLevel::None; // the difficulty board
    int Rank = 0; // several rows of one board and rank form that rank's rewards
    int Reward_Idx = 0;
    int Reward_Amount = 0;
};

/// Season rewards of the difficulty ranking boards; read by walking the rows.
class SpecData_RankReward final : public SpecTable<RankRewardData> {
    SPEC_DATA(SpecData_RankReward)
};

} // namespace Morvane::Template
