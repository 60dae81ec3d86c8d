#pragma once

#include "engine/reflect/Reflect.h"

#include <cstdint>

namespace Morvane::Template {

/// What a buff raises. Attack, AttackSpeed and the two critical types enter the unit's stat modifier; ManaRecovery
/// and UltimateCooldown speed the skill gauges; MoveSpeed and Defense are kept without a reader.
enum class EBuffType : int32_t {
    None = 0,
    AttackSpeed = 1,
    MoveSpeed = 2,
    Attack = 3,
    Defense = 4,
    CriticalChance = 5,
    CriticalDamage = 6,
    ManaRecovery = 7,
    UltimateCooldown = 8,
};
ENUM_NAMES(EBuffType, None, AttackSpeed, MoveSpeed, Attack, Defense, CriticalChance, CriticalDamage, ManaRecovery,
    UltimateCooldown)

/// Whom an ally-wide or a resolved buff reaches.
enum class EBuffTargetCondition : int32_t { NearbyRange = 0, AllAllies = 1, AllHeroes = 2, AllCaptains = 3, Self = 4 };
ENUM_NAMES(EBuffTargetCondition, NearbyRange, AllAllies, AllHeroes, AllCaptains, Self)

/// One buff as a caster lays it. Nothing expires by itself: `Duration` is for the casting skill's own timing.
struct BuffInfo {
    EBuffType Type = EBuffType::None;
    EBuffTargetCondition TargetCondition = EBuffTargetCondition::NearbyRange;
    float Value = 0.0f; // a rate or a flat amount, by type
    float Duration = 0.0f; // seconds
    float Range = 0.0f; // radius for NearbyRange
    bool OwnerScoped = false; // an ally-wide buff reaches only units of OwnerPlayerIndex
    int32_t OwnerPlayerIndex = -1;
    bool NonStacking = false; // of one type, only the largest counts

    FIELDS(BuffInfo, Type, TargetCondition, Value, Duration, Range, OwnerScoped, OwnerPlayerIndex, NonStacking)

    /// An attack buff a skill lays on its own hero.
    static BuffInfo SelfAttack(float value, float duration = 0.0f)
    {
        BuffInfo info;
        info.Type = EBuffType::Attack;
        info.TargetCondition = EBuffTargetCondition::Self;
        info.Value = value;
        info.Duration = duration;
        return info;
    }
};

} // namespace Morvane::Template
