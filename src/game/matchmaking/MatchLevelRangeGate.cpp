/*
 * Turns waiting time into a permitted bracket distance: CalculateScale fits the stage table into
 * the bot time-out, GetAllowedGap walks the scaled stages, and CanSee applies a gap to two
 * brackets.
 */
#include "game/matchmaking/MatchLevelRangeGate.h"

#include <algorithm>
#include <cstdlib>

namespace Morvane::Template {

MatchLevelRangeGate::MatchLevelRangeGate()
    : _stages { { 3.0f, 0 }, { 3.0f, 1 }, { 3.0f, 2 } }
{
}

int32_t MatchLevelRangeGate::GetBracketIndex(int32_t playerLevel) noexcept
{
    return (playerLevel - 1) / BRACKET_LEVEL_WIDTH;
}

bool MatchLevelRangeGate::CanSee(int32_t viewerBracket, int32_t viewerAllowedGap, int32_t targetBracket) noexcept
{
    return viewerAllowedGap == UNLIMITED_GAP || viewerAllowedGap >= std::abs(viewerBracket - targetBracket);
}

float MatchLevelRangeGate::CalculateScale(float botTimeoutSeconds) const noexcept
{
    float total = 0;
    for (const Stage& stage : _stages)
        total += stage._duration;
    if (total <= 0)
        return 0;
    if (botTimeoutSeconds <= 0)
        return 1;
    // With a time-out of 7 s, 6 usable seconds over the 9 s table give a scale of 6/9, so each
    // stage lasts 2 s. At 1 s the scale is 0 and the gap unlimited.
    const float usable = botTimeoutSeconds - _openStageMinSeconds;
    if (usable >= total)
        return 1;
    return std::max(usable, 0.0f) / total;
}

int32_t MatchLevelRangeGate::GetAllowedGap(float elapsedSeconds, float botTimeoutSeconds) const noexcept
{
    const float scale = CalculateScale(botTimeoutSeconds);
    if (scale <= 0)
        return UNLIMITED_GAP;
    float end = 0;
    for (const Stage& stage : _stages) {
        end += scale * stage._duration;
        // The comparison is strict, so a stage is over exactly on its boundary: at scale 1, 3.0 s
        // already yields gap 1.
        if (end > elapsedSeconds)
            return stage._allowedGap;
    }
    return UNLIMITED_GAP;
}

} // namespace Morvane::Template
