/*
 * Keeps upgrade levels in a map; a level of 0 or below leaves the earlier one in place.
 */
#include "game/battle/rules/stats/SlotUpgradeLevelTracker.h"

namespace Morvane::Template {

void SlotUpgradeLevelTracker::SetUpgradeLevel(EInGameUpgradeType type, int level)
{
    if (level > 0)
        _levels[type] = level;
}

int SlotUpgradeLevelTracker::GetUpgradeLevel(EInGameUpgradeType type) const
{
    const auto found = _levels.find(type);
    return found == _levels.end() ? 1 : found->second;
}

} // namespace Morvane::Template
