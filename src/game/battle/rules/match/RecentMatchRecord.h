#pragma once

#include "game/battle/rules/match/EMatchType.h"
#include "game/tables/enums/EDifficultyLevel.h"

#include <cstdint>

namespace Morvane::Template {

/// What the lobby should reopen after a match: recorded when the battle scene sets up a match that is not a rejoin,
/// read and cleared once by the lobby.
class RecentMatchRecord final {
public:
    static bool HasRecord() noexcept { return _hasRecord; }
    static EMatchType MatchType() noexcept { return _matchType; }
    static EDifficultyLevel Difficulty() noexcept { return _difficulty; }
    static int32_t DungeonIdx() noexcept { return _dungeonIdx; }

    static void Record(EMatchType matchType, EDifficultyLevel difficulty, int32_t dungeonIdx) noexcept
    {
        _hasRecord = true;
        _matchType = matchType;
        _difficulty = difficulty;
        _dungeonIdx = dungeonIdx;
    }
    static void Clear() noexcept
    {
        _hasRecord = false;
        _matchType = EMatchType::Multi;
        _difficulty = EDifficultyLevel {};
        _dungeonIdx = 0;
    }

private:
    static inline bool _hasRecord = false;
    static inline EMatchType _matchType = EMatchType::Multi;
    static inline EDifficultyLevel _difficulty {};
    static inline int32_t _dungeonIdx = 0;
};

} // namespace Morvane::Template
