/*
 * Setup starts a timer that closes the collider once the burst window is over. Until then, each
 * hit of a local flight tries to put a permanent defence debuff on the enemy it resolves to. The
 * timer ends only the hitting, not the flight itself.
 */
#include "game/battle/projectiles/SuperStormProjectile.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/battle/projectiles/ProjectileDebuffHelper.h"
#include "game/core/util/GameSpeedHelper.h"

namespace Morvane::Template {

REGISTER_COMPONENT(SuperStormProjectile);

void SuperStormProjectile::OnSetup(glm::vec3 direction, const DamageInfo& damageInfo)
{
    CloseWindowAsync(_burstWindow, SetupGeneration()).Forget();
}

Engine::Task<> SuperStormProjectile::CloseWindowAsync(float seconds, int32_t generation)
{
    co_await GameSpeedHelper::DelayGameTime(seconds, DestroyToken());
    // A later flight of this pooled storm keeps its own window.
    if (generation == SetupGeneration())
        DeactivateCollider();
}

void SuperStormProjectile::OnHit(Engine::Collider2D& collider)
{
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // reductions.
    if (!_isLocal || !_values || _values->size() < 3 || !((*_values)[2] > 0.0f))
        return;
    const DebuffInfo debuff = DebuffInfo::PermanentDefenseDown((*_values)[2]);
    ProjectileDebuffHelper::TryApplyDebuffToEnemy(ResolveHitEnemy(collider), _damageInfo.Owner, debuff);
}

} // namespace Morvane::Template
