#pragma once

#include "engine/reflect/Reflect.h"

#include <cstdint>
#include <vector>

namespace Morvane::Template {

/// One reward won in a minigame game.
struct SpecialEventMinigameRoulettePocketEntry {
    FIELDS(SpecialEventMinigameRoulettePocketEntry, PoolIdx, SlotIndex, RewardIndex, RewardAmount, Multiplier)

    int PoolIdx = 0; // the pool row won; a row is won at most once a game
    int SlotIndex = 0; // the board box broken for it
    int RewardIndex = 0;
    int64_t RewardAmount = 0; // the row's amount times the multiplier
    int Multiplier = 1;
};

/// The minigame's game in progress, kept by the special event under the "Minigame" module key. Every read is a
/// fresh copy, and every change is written back whole.
struct SpecialEventMinigameRouletteState {
    FIELDS(SpecialEventMinigameRouletteState, IsPlaying, IsAwaitingDecision, CurrentMultiplier, StartMultiplier,
        FiredCount, PocketList)

    bool IsPlaying = false; // a paid game is in progress
    bool IsAwaitingDecision = false; // the last break won, and the player continues or stops
    int CurrentMultiplier = 1; // applied to the next reward won
    int StartMultiplier = 1; // 1 for a normal start, the boost for a boosted one
    int FiredCount = 0; // rewards won in this game
    std::vector<SpecialEventMinigameRoulettePocketEntry> PocketList; // in the order won
};

} // namespace Morvane::Template
