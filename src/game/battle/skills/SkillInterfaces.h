#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"

#include <cstdint>
#include <string>

namespace Morvane::Template {

class IEnemy;
class IUnit;
struct DebuffInfo;
struct BuffInfo;

// What a concrete skill can say about itself. The framework asks only for the first six; the rest describe a skill
// to its readers and carry no behaviour.

/// A passive skill that replaces its hero's basic attack.
class IAttackOverrideSkill {
public:
    virtual ~IAttackOverrideSkill() = default;
    virtual void ExecuteOverrideAttack(const Engine::Ref<IEnemy>& target) = 0;
};

/// Its firing plays no skill animation.
class INonAnimatedSkill {
public:
    virtual ~INonAnimatedSkill() = default;
};

/// Fires over a span of time; the hero staggers such skills one after another.
class ISequencedFireSkill {
public:
    virtual ~ISequencedFireSkill() = default;
    virtual float FireDuration() const = 0; // seconds
    virtual void SetFireStartDelay(float delay) = 0;
};

/// Told once per attack when another skill of the same hero fired.
class ISkillFireSyncSkill {
public:
    virtual ~ISkillFireSyncSkill() = default;
    virtual void OnSkillFireSync(const Engine::Ref<IEnemy>& target) = 0;
};

/// Waits for an outcome; its hero stays off the bench meanwhile.
class ISkillResultPending {
public:
    virtual ~ISkillResultPending() = default;
    virtual bool IsResultPending() const = 0;
};

/// Rebuilds its gauge's requirement after stats changed.
class IGaugeRequirementRefreshable {
public:
    virtual ~IGaugeRequirementRefreshable() = default;
    virtual void RefreshGaugeRequirement() = 0;
};

class IProjectileSkill {
public:
    virtual ~IProjectileSkill() = default;
    virtual std::string ProjectileKey() const = 0;
    virtual int ProjectileCount() const = 0;
};

class IDebuffSkill {
public:
    virtual ~IDebuffSkill() = default;
    virtual DebuffInfo GetDebuffInfo() const = 0;
};

class IBuffSkill {
public:
    virtual ~IBuffSkill() = default;
    virtual BuffInfo GetBuffInfo() const = 0;
};

class IAreaSkill {
public:
    virtual ~IAreaSkill() = default;
    virtual float AreaRadius() const = 0;
};

class IPiercingSkill {
public:
    virtual ~IPiercingSkill() = default;
    virtual int MaxPierceCount() const = 0;
};

enum class EPlacementTarget : int32_t { OnPath = 0, RandomArea = 1, AroundCaster = 2, OnTarget = 3 };
ENUM_NAMES(EPlacementTarget, OnPath, RandomArea, AroundCaster, OnTarget)

class IPlaceableSkill {
public:
    virtual ~IPlaceableSkill() = default;
    virtual int MaxPlaceCount() const = 0;
    virtual float PlacementDuration() const = 0;
    virtual EPlacementTarget PlacementTarget() const = 0;
};

/// Passive-like skills outside the passive family.
class IPassiveSkill {
public:
    virtual ~IPassiveSkill() = default;
    virtual void OnEquip(const Engine::Ref<IUnit>& owner) = 0;
    virtual void OnUnequip(const Engine::Ref<IUnit>& owner) = 0;
};

} // namespace Morvane::Template
