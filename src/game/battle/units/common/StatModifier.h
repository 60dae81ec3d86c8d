#pragma once

#include "engine/reflect/Reflect.h"

namespace Morvane::Template {

/// What one source (normally a buff) lays on a unit's stats. Only `AttackRate` and the two flat critical values enter
/// any stat formula.
struct StatModifier {
    float AttackRate = 0; // fraction added to attack
    float AttackRangeRate = 0;
    float CoolDownRate = 0;
    float CriticalChanceFlat = 0; // added to the critical chance
    float CriticalDamageFlat = 0; // added to the critical damage multiplier

    FIELDS(StatModifier, AttackRate, AttackRangeRate, CoolDownRate, CriticalChanceFlat, CriticalDamageFlat)

    StatModifier& operator+=(const StatModifier& other)
    {
        AttackRate += other.AttackRate;
        AttackRangeRate += other.AttackRangeRate;
        CoolDownRate += other.CoolDownRate;
        CriticalChanceFlat += other.CriticalChanceFlat;
        CriticalDamageFlat += other.CriticalDamageFlat;
        return *this;
    }
    bool operator==(const StatModifier&) const = default;
};

} // namespace Morvane::Template
