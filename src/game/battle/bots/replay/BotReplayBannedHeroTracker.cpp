/*
 * Remembers the recorded cells of skipped summons and shifts a mark when a recorded move starts on
 * it, which tells the caller that no real hero has to move.
 */
#include "game/battle/bots/replay/BotReplayBannedHeroTracker.h"

#include <algorithm>

namespace Morvane::Template {

void BotReplayBannedHeroTracker::MarkSkippedSummon(int gridX, int gridY)
{
    const glm::ivec2 cell(gridX, gridY);
    if (std::find(_ghostCells.begin(), _ghostCells.end(), cell) == _ghostCells.end())
        _ghostCells.push_back(cell);
}

bool BotReplayBannedHeroTracker::TryFollowMove(int originX, int originY, int destX, int destY)
{
    const auto ghost = std::find(_ghostCells.begin(), _ghostCells.end(), glm::ivec2(originX, originY));
    if (ghost == _ghostCells.end())
        return false;
    *ghost = glm::ivec2(destX, destY);
    return true;
}

} // namespace Morvane::Template
