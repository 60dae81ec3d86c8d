/*
 * Draws a matching delay from the range of the given difficulty, or from the default range.
 */
#include "game/battle/bots/config/BotCommonConfig.h"

#include "engine/base/Random.h"

#include <algorithm>

namespace Morvane::Template {

float BotCommonConfig::GetRandomMatchDelay(EDifficultyLevel difficulty) const
{
    float low = _minMatchDelay;
    float high = _maxMatchDelay;
    const auto entry = std::ranges::find(_matchDelayEntries, difficulty, &MatchDelayEntry::_difficulty);
    if (entry != _matchDelayEntries.end()) {
        low = entry->_minMatchDelay;
        high = entry->_maxMatchDelay;
    }
    // Bounds authored in reverse are exchanged, so 15 and 5 are drawn as 5 to 15.
    if (high < low)
        std::swap(low, high);
    return Engine::Random::Shared().Range(low, high);
}

} // namespace Morvane::Template
