#pragma once

#include "engine/reflect/Reflect.h"

#include <cstdint>

namespace Morvane::Template {

/// The base stats of an allied unit, a hero or the captain.
struct UnitStat {
    int32_t Attack = 0;
    float AttackRange = 0; // world units
    float CoolDown = 0; // seconds between basic attacks
    float CriticalChance = 0; // 0 to 1
    float CriticalDamage = 0; // multiplier
    float SlopRate = 0; // attack growth per level above 1

    FIELDS(UnitStat, Attack, AttackRange, CoolDown, CriticalChance, CriticalDamage, SlopRate)

    bool operator==(const UnitStat&) const = default;
};

} // namespace Morvane::Template
