#pragma once

#include "engine/base/Ref.h"
#include "game/battle/units/common/DamageInfo.h"

#include <glm/vec2.hpp>

namespace Engine {
class Collider2D;
}

namespace Morvane::Template {

class IDamaged;
class IEnemy;

/// The damage a local projectile deals, handed to its target at the hit point.
class ProjectileCombatHandler {
public:
    void Setup(const DamageInfo& damageInfo) { _damageInfo = damageInfo; }
    /// Deals the damage when it is at least 1; true whenever there was a target.
    bool ProcessHit(IDamaged* target, glm::vec2 hitPosition);
    /// The same for the enemy a hit collider belongs to.
    bool ProcessHit(Engine::Collider2D& collider, glm::vec2 hitPosition);
    const DamageInfo& GetDamageInfo() const noexcept { return _damageInfo; }

    /// The enemy view a hit collider belongs to.
    static Engine::Ref<IEnemy> ResolveEnemy(Engine::Collider2D& collider);
    static Engine::Ref<IDamaged> AsDamaged(const Engine::Ref<IEnemy>& enemy);

private:
    DamageInfo _damageInfo;
};

} // namespace Morvane::Template
