#pragma once

#include "lockstep/Fixed.h"

namespace Morvane::Template {

class StatCalculator;
struct HeroDefData;

/// A hero's cooldown, attack-speed rate and attack range in fixed point, converted alike on every client for each
/// command that summons, transforms or restores a hero.
struct HeroSpawnStats {
    Lockstep::Fixed Cooldown;
    Lockstep::Fixed AttackSpeedRate;
    Lockstep::Fixed AttackRange;

    /// `slot` is the zero-based slot the command targets; a negative one throws std::out_of_range.
    HeroSpawnStats(StatCalculator& statCalculator, const HeroDefData& heroData, int slot);
};

} // namespace Morvane::Template
