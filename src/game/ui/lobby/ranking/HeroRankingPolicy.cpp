/*
 * Derives the hero list and score text keys for hero rankings from the reward table.
 */
#include "game/ui/lobby/ranking/HeroRankingPolicy.h"

#include "game/tables/stage/SpecData_RankRewardHero.h"

#include <algorithm>

namespace Morvane::Template {

void HeroRankingPolicy::CollectHeroIndexes(const SpecData_RankRewardHero& table, std::vector<int>& result)
{
    // Earlier contents of the caller's list are discarded.
    result.clear();
    for (const RankRewardHeroData& row : table.datas)
        if (std::ranges::find(result, row.HeroIdx) == result.end())
            result.push_back(row.HeroIdx);
}

std::string HeroRankingPolicy::GetScoreDescKey(int heroIdx)
{
    return std::string(SCORE_DESC_KEY_PREFIX) + std::to_string(heroIdx);
}

} // namespace Morvane::Template
