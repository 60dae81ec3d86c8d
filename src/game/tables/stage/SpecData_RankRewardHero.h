#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One row of SpecData_RankRewardHero.
struct RankRewardHeroData {
    FIELDS(RankRewardHeroData, Idx, HeroIdx, Rank, Reward_Idx, Reward_Amount)

    int Idx = 0;
    int HeroIdx = 0; // the hero board
    int Rank = 0; // several rows of one board and rank form that rank's rewards
    int Reward_Idx = 0;
    int Reward_Amount = 0;
};

/// Season rewards of the hero ranking boards; read by walking the rows.
class SpecData_RankRewardHero final : public SpecTable<RankRewardHeroData> {
    SPEC_DATA(SpecData_RankRewardHero)
};

} // namespace Morvane::Template
