#pragma once

#include "game/tables/enums/EStatType.h"

#include <cstdint>
#include <optional>

class RelicEconomyConfigCommand;

namespace Morvane::Template {

class StatCalculator;

/// Gathers one slot's relic, awakening and captain-skin bonuses that act inside the simulation (coins, lucky
/// stones, slow, range, evasion, auto-cast, coin-scaled attack) into one configuration command.
class RelicEconomyConfigBuilder final {
public:
    static constexpr int SLOT_COUNT = 4;

    /// The command, or nothing when none of the values is above 0. `playerIndex` is −1 (local) or a bot's slot.
    static std::optional<RelicEconomyConfigCommand> TryBuild(StatCalculator& statCalculator, int playerIndex);
    /// Relic + awakening + captain skin; daily buffs and traits do not count.
    static float Sum(StatCalculator& statCalculator, EStatType type, int playerIndex, int paramIndex = 0);
    /// (value × 10000 + 0.5) in single precision, truncated toward zero.
    static int64_t ToBasisPoint(float value);
    /// The verified frame marks the slot configured; false outside 0 to 3 or without a frame.
    static bool IsConfigured(int globalSlot);
};

} // namespace Morvane::Template
