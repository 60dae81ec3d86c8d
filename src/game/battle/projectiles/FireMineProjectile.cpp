/*
 * The first contact handled switches the mine inactive and starts a cancellable task that
 * completes it after a game-time delay.
 */
#include "game/battle/projectiles/FireMineProjectile.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/core/util/GameSpeedHelper.h"

namespace Morvane::Template {

REGISTER_COMPONENT(FireMineProjectile);

void FireMineProjectile::OnSetup(glm::vec3 direction, const DamageInfo& damageInfo)
{
    // A wait left from an earlier flight is cancelled before its source is replaced; the new
    // source is also linked to the node's destruction.
    if (_mineCts)
        _mineCts->Cancel();
    _mineCts.emplace(Engine::CancellationSource::Linked({ DestroyToken() }));
}

void FireMineProjectile::OnHit(Engine::Collider2D& collider)
{
    // Spent: the base ignores every later contact and frame, its life time included.
    _isActive = false;
    if (_mineCts)
        DelayedComplete(_mineCts->Token()).Forget();
}

Engine::Task<> FireMineProjectile::DelayedComplete(Engine::CancellationToken token)
{
    co_await GameSpeedHelper::DelayGameTime(_completeDelay, token);
    if (!GetNode().IsActiveInHierarchy())
        co_return;
    // Undoes the clearing in OnHit, so that Complete() runs on a projectile marked active.
    _isActive = true;
    Complete();
}

void FireMineProjectile::OnCompleted()
{
    if (_mineCts)
        _mineCts->Cancel();
    _mineCts.reset();
}

} // namespace Morvane::Template
