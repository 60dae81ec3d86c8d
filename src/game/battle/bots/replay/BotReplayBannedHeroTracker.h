#pragma once

#include <glm/vec2.hpp>
#include <vector>

namespace Morvane::Template {

/// Where the recording placed heroes that are banned in this match: the bot skips those summons, and the recorded
/// moves of such a hero ("ghost") only move its mark.
class BotReplayBannedHeroTracker final {
public:
    void MarkSkippedSummon(int gridX, int gridY);
    /// True (the move is done) when the origin is a ghost, which then stands at the destination.
    bool TryFollowMove(int originX, int originY, int destX, int destY);

private:
    std::vector<glm::ivec2> _ghostCells;
};

} // namespace Morvane::Template
