#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "game/core/effects/EEffectType.h"
#include "game/tables/enums/ESpellElement.h"
#include "game/tables/enums/EStatType.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>

namespace Morvane::Template {

class IUnit;
class UnitInfo;
class StatCalculator;
class ProjectileManager;
class SpecData_HeroLevel;
struct HeroDefData;

/// Who owns a skill: a value copied into the skill when it is activated. A spell skill is one whose
/// `SpellBaseAttack` is above 0; a hero skill has none, no grade and no element.
struct SkillContext {
    /// Slots 0 to 3 of the simulation's element-lock arrays.
    static constexpr int ELEMENT_LOCK_SLOT_COUNT = 4;

    Engine::Ref<IUnit> Owner;
    Engine::Ref<UnitInfo> UnitInfo;
    int Grade = 0;
    int SpellBaseAttack = 0;
    float SpellBaseCritChance = 0.0f;
    float SpellBaseCritDamage = 0.0f;
    ESpellElement SpellElement = ESpellElement::None;
    Engine::Ref<StatCalculator> StatCalculator; // may be absent: every bonus is then 0
    // Shared: projectiles already in flight keep the launcher of the equip that fired them.
    Engine::Owned<ProjectileManager> ProjectileManager;
    int SkillIndex = 0;
    int SpellIndex = 0;
    bool IsLocalOwner = false;
    int OwnerPlayerIndex = -1; // zero-based slot, -1 when unknown
    std::shared_ptr<const SpecData_HeroLevel> SpecHeroLevel;
    int OwnerHeroBaseIdx = -1;
    int OwnerHeroLevel = 0;
    bool IsRejoinRestore = false;

    bool IsSpellSkill() const noexcept { return SpellBaseAttack > 0; }
    bool IsHeroSkill() const noexcept { return SpellElement == ESpellElement::None && SpellBaseAttack <= 0; }

    /// The owner's fire point, turned to the side of the board the owner's slot plays on.
    glm::vec3 GetFirePosition() const;
    EEffectType GetHitEffectType() const;
    int64_t GetFinalAttack() const;
    int64_t GetFinalBasicAttack() const;
    float GetElementLockDamageMultiplier() const;
    float ApplyStunDurationRelic(float baseDuration) const;
    float ApplyHpRatioDamageBonus(float baseRate) const;
    /// The owner hero's `HeroIdx`, 0 when the owner is no hero.
    int GetOwnerHeroIdx() const;
    float GetOwnerAttackRange() const;
    /// Relic, awakening and commander-skin values of the stat for the owner's slot plus the owner hero's trait value;
    /// 0 without a stat calculator.
    float SumSlotHeroStat(EStatType type) const;
    /// The owner hero's row; none when the owner is no hero or has no row.
    const HeroDefData* OwnerHeroData() const;
};

} // namespace Morvane::Template
