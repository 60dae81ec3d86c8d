#pragma once

#include "game/tables/SpecTable.h"

#include <string>
#include <vector>

namespace Morvane::Template {

/// One row of SpecData_PvPRankReward.
struct PvPRankRewardData {
    FIELDS(PvPRankRewardData, Idx, Start_Rank, End_Rank, Min_Score, Reward_Idx, Reward_Amount, RankIcon, RankLocalKey)

    int Idx = 0;
    int Start_Rank = 0;
    int End_Rank = 0; // below 1 marks a score tier
    int Min_Score = 0;
    std::vector<int> Reward_Idx;
    std::vector<int> Reward_Amount;
    std::string RankIcon;
    std::string RankLocalKey;
};

/// Tiers of the PvP season ranking: top tiers by rank range, score tiers by minimum score.
class SpecData_PvPRankReward final : public SpecTable<PvPRankRewardData> {
    SPEC_DATA(SpecData_PvPRankReward)
};

} // namespace Morvane::Template
