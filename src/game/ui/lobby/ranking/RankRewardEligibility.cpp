/*
 * Condenses three reward tables into one largest rewarded rank per key while constructing, so that
 * each later question is a single map lookup and comparison.
 */
#include "game/ui/lobby/ranking/RankRewardEligibility.h"

#include "game/tables/ISpecDataService.h"
#include "game/tables/stage/SpecData_ElementRankReward.h"
#include "game/tables/stage/SpecData_RankReward.h"
#include "game/tables/stage/SpecData_RankRewardHero.h"

#include <algorithm>

namespace Morvane::Template {
namespace {

// Row order and repeated keys do not matter: rows with ranks 10, 100 and 50 for one key leave 100.
template <typename Key> void Raise(std::map<Key, int32_t>& maxRanks, Key key, int32_t rank)
{
    const auto [entry, added] = maxRanks.try_emplace(key, rank);
    if (!added)
        entry->second = std::max(entry->second, rank);
}

// With a stored maximum of 100, ranks 1 and 100 pass while 101 fails. Rank 0 means unranked and
// would slip under the maximum, hence the separate lower bound. A key without any row is never
// rewarded.
template <typename Key> bool IsRewarded(const std::map<Key, int32_t>& maxRanks, Key key, int32_t rank)
{
    const auto found = maxRanks.find(key);
    return rank > 0 && found != maxRanks.end() && rank <= found->second;
}

} // namespace

RankRewardEligibility::RankRewardEligibility(const Engine::Ref<ISpecDataService>& specData)
{
    // Without the service the maps stay empty and every query answers false.
    if (!specData)
        return;
    // Each table is optional on its own: a missing one leaves just its own map empty.
    if (const auto stage = specData->GetSpecData<SpecData_RankReward>())
        for (const RankRewardData& row : stage->datas)
            Raise(_maxStageRank, row.Mode, row.Rank);
    if (const auto element = specData->GetSpecData<SpecData_ElementRankReward>())
        for (const ElementRankRewardData& row : element->datas)
            Raise(_maxElementRank, row.Element, row.Rank);
    // The cast gives the key the map's key type, since Raise deduces one Key from both arguments.
    if (const auto hero = specData->GetSpecData<SpecData_RankRewardHero>())
        for (const RankRewardHeroData& row : hero->datas)
            Raise(_maxHeroRank, static_cast<int32_t>(row.HeroIdx), row.Rank);
}

bool RankRewardEligibility::IsStageRewardRank(EDifficultyLevel difficulty, int32_t rank) const
{
    return IsRewarded(_maxStageRank, difficulty, rank);
}

bool RankRewardEligibility::IsElementRewardRank(ESpellElement element, int32_t rank) const
{
    return IsRewarded(_maxElementRank, element, rank);
}

bool RankRewardEligibility::IsHeroRewardRank(int32_t heroIdx, int32_t rank) const
{
    return IsRewarded(_maxHeroRank, heroIdx, rank);
}

} // namespace Morvane::Template
