/*
 * Collects reward rows under a board key and then a rank bracket, creating either on first use.
 */
#include "game/ui/lobby/ranking/RankRewardTable.h"

#include <algorithm>

namespace Morvane::Template {

void RankRewardTable::Add(int32_t key, int32_t rank, RankRewardItem item)
{
    std::vector<RankRewardGroup>& groups = _groupsByKey[key];
    // A linear search keeps brackets in first-seen order: ranks 1, 10, 1 give two groups, the
    // first with two rewards.
    auto group = std::ranges::find(groups, rank, &RankRewardGroup::Rank);
    if (group == groups.end())
        group = groups.insert(groups.end(), RankRewardGroup(rank));
    group->Rewards.push_back(item);
}

const std::vector<RankRewardGroup>& RankRewardTable::Get(int32_t key) const
{
    const auto found = _groupsByKey.find(key);
    return found != _groupsByKey.end() ? found->second : _emptyGroups;
}

} // namespace Morvane::Template
