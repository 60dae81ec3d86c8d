#pragma once

#include "engine/reflect/Reflect.h"
#include "game/tables/enums/EDifficultyLevel.h"

#include <vector>

namespace Morvane::Template {

/// Settings every bot match shares: how long random co-op matching waits for a human partner before the bot comes,
/// by difficulty, and how much sooner it comes when almost nobody else is matching.
struct BotCommonConfig {
    /// The waiting range of one difficulty.
    struct MatchDelayEntry {
        EDifficultyLevel _difficulty = EDifficultyLevel::None;
        float _minMatchDelay = 5.0f; // seconds
        float _maxMatchDelay = 15.0f;
        FIELDS(MatchDelayEntry, _difficulty, _minMatchDelay, _maxMatchDelay)

        EDifficultyLevel Difficulty() const { return _difficulty; }
        float MinMatchDelay() const { return _minMatchDelay; }
        float MaxMatchDelay() const { return _maxMatchDelay; }
    };

    std::vector<MatchDelayEntry> _matchDelayEntries;
    float _minMatchDelay = 5.0f; // seconds, when no entry names the difficulty
    float _maxMatchDelay = 15.0f;
    int _lobbyShortcutResidentMax = 1;
    float _lobbyEmptyTimeoutFactor = 0.2f;
    FIELDS(BotCommonConfig, _matchDelayEntries, _minMatchDelay, _maxMatchDelay, _lobbyShortcutResidentMax,
        _lobbyEmptyTimeoutFactor)

    float MinMatchDelay() const { return _minMatchDelay; }
    float MaxMatchDelay() const { return _maxMatchDelay; }
    int LobbyShortcutResidentMax() const { return _lobbyShortcutResidentMax; }
    float LobbyEmptyTimeoutFactor() const { return _lobbyEmptyTimeoutFactor; }

    /// Seconds, uniform between the bounds of the first entry of that difficulty (else the defaults), whichever
    /// bound is smaller; drawn from the engine's shared random source.
    float GetRandomMatchDelay(EDifficultyLevel difficulty) const;
};

} // namespace Morvane::Template
