#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "game/battle/units/common/DebuffInfo.h"
#include "game/core/effects/EEffectType.h"
#include "game/tables/enums/EDamageType.h"
#include "game/tables/enums/ESpellElement.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

namespace Morvane::Template {

class IUnit;

/// The side of the target a hit came from.
enum class EHitDirection : int32_t {
    None = 0,
    Top = 1,
    Bottom = 2,
    Left = 3,
    Right = 4,
};
ENUM_NAMES(EHitDirection, None, Top, Bottom, Left, Right)

/// How a hit's damage was worked out; a share of the target's HP shows with its own damage number.
enum class EDamageSourceKind : int32_t {
    Normal = 0,
    HpRatio = 1,
};
ENUM_NAMES(EDamageSourceKind, Normal, HpRatio)

/// One hit, as the presentation computes and sends it. A value record: builders start from all zeros and set what they
/// know; a zero field means the hit has no such property.
struct DamageInfo {
    Engine::Ref<IUnit> Owner; // the attacking unit
    int64_t Damage = 0; // before defence, critical hit and bonuses
    EDamageType DamageType = EDamageType::None; // only Physical is reduced by defence
    float CriticalChance = 0; // 0 to 1; 0 never rolls
    float CriticalDamageRate = 0;
    bool IsKnockback = false; // carried along; nothing reads it
    glm::vec2 HitPosition { 0, 0 }; // world position, for effects and floating numbers
    EHitDirection HitDirection = EHitDirection::None;
    std::vector<DebuffInfo> Debuffs; // applied to the target with the hit
    EEffectType HitEffectType = EEffectType::None; // spawned at the hit point
    ESpellElement SpellElement = ESpellElement::None;
    float BossDamageBonus = 0; // fractions added to the damage bonus when their condition holds
    float StunnedTargetDamageBonus = 0;
    float AllyTargetDamageBonus = 0;
    float ExecuteDamageBonus = 0;
    float DebuffTargetDamageBonus = 0;
    float UltimateDamageBonus = 0; // unconditional
    float DefenseReduceBonus = 0; // added to the target-side defence reductions
    EDamageSourceKind SourceKind = EDamageSourceKind::Normal;
};

} // namespace Morvane::Template
