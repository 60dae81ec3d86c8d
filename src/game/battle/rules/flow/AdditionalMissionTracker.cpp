/*
 * Adds up amounts under a root hero index and copies the totals into report items, in the order of
 * the map.
 */
#include "game/battle/rules/flow/AdditionalMissionTracker.h"

#include "game/tables/hero/SpecData_HeroDef.h"

namespace Morvane::Template {

AdditionalMissionTracker::AdditionalMissionTracker(std::shared_ptr<SpecData_HeroDef> specHeroDef)
    : _specHeroDef(std::move(specHeroDef))
{
}

void AdditionalMissionTracker::Increment(int heroIdx, int64_t amount)
{
    // Zero and negative amounts are dropped before the map is touched, so a total never shrinks
    // and no empty entry appears.
    if (amount < 1)
        return;
    const int root = _specHeroDef ? _specHeroDef->GetBaseHeroIdx(heroIdx) : heroIdx;
    _counts[root] += amount;
}

std::optional<std::vector<CX::StageClearAdditionalMissionItem>> AdditionalMissionTracker::BuildPayload() const
{
    // No counts gives no payload at all, not an empty list.
    if (_counts.empty())
        return std::nullopt;
    std::vector<CX::StageClearAdditionalMissionItem> items;
    items.reserve(_counts.size());
    for (const auto& [hero, count] : _counts)
        items.push_back({ hero, count });
    return items;
}

} // namespace Morvane::Template
