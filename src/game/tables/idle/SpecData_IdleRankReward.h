#pragma once

#include "game/tables/SpecTable.h"
#include "game/tables/enums/ESpellElement.h"

#include <string>
#include <vector>

namespace Morvane::Template {

/// The idle rankings.
enum class EIdleRankScope : int32_t {
    None = 0,
    Tower = 1,
    Personal = 2,
};
ENUM_NAMES(EIdleRankScope, None, Tower, Personal)

/// The reward of one band of an idle ranking.
struct IdleRankRewardData {
    FIELDS(IdleRankRewardData, Idx, RankScope, TowerElement, StartRank, EndRank, MinWave, RewardIdx, RewardAmount,
        RankIcon, RankLocalKey)

    int Idx = 0;
    EIdleRankScope RankScope = EIdleRankScope::None;
    ESpellElement TowerElement = ESpellElement::None;
    int StartRank = 0;
    int EndRank = 0;
    int MinWave = 0; // lowest wave that qualifies
    std::vector<int> RewardIdx;
    std::vector<int> RewardAmount;
    std::string RankIcon;
    std::string RankLocalKey;
};

/// The idle rankings' rewards; read through the rows.
class SpecData_IdleRankReward final : public SpecTable<IdleRankRewardData> {
    SPEC_DATA(SpecData_IdleRankReward)
};

} // namespace Morvane::Template
