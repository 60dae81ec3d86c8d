#pragma once

#include <compare>
#include <cstdint>

namespace Morvane::Template {

struct PlayerNumber;

/// A zero-based player slot: the player's place in co-op (0 or 1), the lane in PvP (0..3). Captain, enemy, map and
/// stat queries take slots. -1 is no slot. It never converts silently to or from a one-based `PlayerNumber`.
struct PlayerSlot {
    int32_t Value = -1;

    constexpr PlayerSlot() = default;
    constexpr explicit PlayerSlot(int32_t value)
        : Value(value)
    {
    }
    constexpr bool IsValid() const noexcept { return Value >= 0; }
    constexpr PlayerNumber ToPlayer() const noexcept;
    friend constexpr auto operator<=>(PlayerSlot, PlayerSlot) = default;
};

/// A one-based player number, the simulation's player reference as spell events and most commands carry it: slot
/// 0 is player 1. -1 is no player.
struct PlayerNumber {
    int32_t Value = -1;

    constexpr PlayerNumber() = default;
    constexpr explicit PlayerNumber(int32_t value)
        : Value(value)
    {
    }
    constexpr bool IsValid() const noexcept { return Value >= 1; }
    constexpr PlayerSlot ToSlot() const noexcept { return PlayerSlot(Value >= 1 ? Value - 1 : -1); }
    friend constexpr auto operator<=>(PlayerNumber, PlayerNumber) = default;
};

constexpr PlayerNumber PlayerSlot::ToPlayer() const noexcept
{
    return PlayerNumber(Value >= 0 ? Value + 1 : -1);
}

} // namespace Morvane::Template
