/*
 * Setup moves the meteor from its spawn point to an offset start, the update brings it back along
 * a straight line, and arrival or an earlier hit sets off the explosion. The explosion runs once
 * per flight: it spawns the effect and starts the wait that completes the meteor.
 */
#include "game/battle/projectiles/MeteorProjectile.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/projectiles/ProjectileCollisionHandler.h"
#include "game/core/channels/EffectEventChannel.h"
#include "game/core/util/DeterministicFP.h"
#include "game/core/util/GameSpeedHelper.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(MeteorProjectile);

void MeteorProjectile::OnCreate()
{
    ProjectileController::OnCreate();
    // The template may give the impact a handler of its own on a child named "explosion"; the main one serves else.
    if (const auto explosion = GetNode().FindChild("explosion"))
        _explosionCollisionHandler = explosion->GetComponent<ProjectileCollisionHandler>();
    if (!_explosionCollisionHandler)
        _explosionCollisionHandler = CollisionHandler();
}

void MeteorProjectile::OnSetup(glm::vec3 direction, const DamageInfo& damageInfo)
{
    _arrived = false;
    _hasExploded = false;
    _elapsed = 0.0f;
    // The node still stands on the impact point here, so this has to be read before the node is
    // moved to the start.
    _targetPos = GetNode().Position();
    const float side = DeterministicRandomHelper::Value01(ProjectileId(), 1) > 0.5f ? 1.0f : -1.0f;
    _startPos = _targetPos + glm::vec3(side * _spawnOffsetX, _spawnOffsetY, 0.0f);
    GetNode().SetPosition(_startPos);
    FaceDirection(_targetPos - _startPos);
    if (_explosionCollisionHandler)
        _explosionCollisionHandler->Deactivate();
}

void MeteorProjectile::OnProjectileUpdate()
{
    if (_arrived)
        return;
    _elapsed += GameSpeedHelper::DeltaTime();
    // A flight time of 0 or less lands on the first update and avoids the division; with 0.5 s, an
    // elapsed 0.25 s gives t = 0.5, halfway down.
    const float t = _flightDuration <= 0.0f ? 1.0f : std::clamp(_elapsed / _flightDuration, 0.0f, 1.0f);
    GetNode().SetPosition(_startPos + (_targetPos - _startPos) * t);
    if (t < 1.0f)
        return;
    _arrived = true;
    if (_explosionCollisionHandler)
        _explosionCollisionHandler->Activate();
    // Does nothing if a hit on the way down has already set off the explosion.
    TriggerExplosion();
}

void MeteorProjectile::TriggerExplosion()
{
    if (_hasExploded)
        return;
    _hasExploded = true;
    // The effect appears at the impact point even when a hit triggers it in mid-fall.
    if (_explosionEffectType != EEffectType::None && EffectChannel())
        EffectChannel()->SpawnEffect(_explosionEffectType, _targetPos, {});
    CompleteAfterAsync(_completeDelay, SetupGeneration()).Forget();
}

Engine::Task<> MeteorProjectile::CompleteAfterAsync(float delay, int32_t generation)
{
    co_await GameSpeedHelper::DelayGameTime(delay, DestroyToken());
    // A later flight of this pooled meteor is not ended by this one's wait.
    if (generation == SetupGeneration())
        Complete();
}

} // namespace Morvane::Template
