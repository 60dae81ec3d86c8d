#pragma once

#include "engine/reflect/Reflect.h"

#include <cstdint>

namespace Morvane::Template {

/// What a debuff does to an enemy; the numbers are stored in tables and the battle state.
enum class EDebuffType : int32_t {
    None = 0,
    Bleeding = 1,
    Poison = 2,
    Freeze = 3,
    Mark = 4,
    Burn = 5,
    Stun = 6,
    Slow = 7,
    DefenseDownPermanent = 8,
    DefenseDownTimed = 9,
    Airborne = 10,
    Ink = 11,
    HpRatioDamage = 12,
    Ice = 13,
    CurrentHpRatioDamage = 14,
};
ENUM_NAMES(EDebuffType, None, Bleeding, Poison, Freeze, Mark, Burn, Stun, Slow, DefenseDownPermanent, DefenseDownTimed,
    Airborne, Ink, HpRatioDamage, Ice, CurrentHpRatioDamage)

} // namespace Morvane::Template
