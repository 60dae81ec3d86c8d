#pragma once

#include "engine/base/Ref.h"
#include "game/battle/units/common/DamageInfo.h"
#include "game/battle/units/enemies/damage/EnemyDamageSender.h"

#include <cstdint>
#include <glm/vec2.hpp>

namespace Engine {
class Collider2D;
}

namespace Morvane::Template {

class EnemyController;
class IDamaged;
class IEnemy;

/// The damage a local projectile deals, handed to its target at the hit point.
class ProjectileCombatHandler {
public:
    void Setup(const DamageInfo& damageInfo);
    /// Deals the damage when it is at least 1; true whenever there was a target.
    bool ProcessHit(IDamaged* target, glm::vec2 hitPosition);
    /// The same for an enemy view, naming the attacker that `Attacker` gives.
    bool ProcessHit(EnemyController& target, glm::vec2 hitPosition);
    /// The same for the enemy a hit collider belongs to.
    bool ProcessHit(Engine::Collider2D& collider, glm::vec2 hitPosition);
    const DamageInfo& GetDamageInfo() const noexcept { return _damageInfo; }
    /// The attacker of the next hit, `AttackerOf` the damage as its owner stands now. A hero's is kept from hit to
    /// hit while it lives and no hero has been set up or linked since, so that a hit need not read the hero.
    const DamageAttacker& Attacker();

    /// The enemy view a hit collider belongs to.
    static Engine::Ref<IEnemy> ResolveEnemy(Engine::Collider2D& collider);
    static Engine::Ref<IDamaged> AsDamaged(const Engine::Ref<IEnemy>& enemy);

private:
    DamageInfo _damageInfo;
    DamageAttacker _attacker;
    bool _attackerIsHero = false;
    uint32_t _attackerLinkChanges = 0; // `HeroController::LinkChanges` when `_attacker` was looked up
};

} // namespace Morvane::Template
