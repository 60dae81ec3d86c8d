/*
 * Drops a wall from an offset start to the spot where it was spawned, then slows the enemies
 * around it. Setup keeps the spawn position as the target and moves the node away; updates bring
 * it back, and landing swaps the visuals, turns the collider on and starts the aura task. That
 * task applies a distance-scaled slow at every tick while its flight lasts. Only a local wall with
 * at least six values slows; other copies just fall and stand.
 */
#include "game/battle/projectiles/IceWallProjectile.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/projectiles/ProjectileDebuffHelper.h"
#include "game/battle/rules/match/PvpMatchSession.h"
#include "game/battle/units/common/ICellPlaceable.h"
#include "game/battle/units/enemies/IEnemy.h"
#include "game/battle/units/enemies/IEnemyService.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/core/util/DeterministicFP.h"
#include "game/core/util/GameSpeedHelper.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace Morvane::Template {

REGISTER_COMPONENT(IceWallProjectile);

void IceWallProjectile::OnSetup(glm::vec3, const DamageInfo&)
{
    // Cleared first, or a reused wall without values would keep the aura of an earlier flight.
    _slowEnabled = false;
    _landed = false;
    _direction = glm::vec3(0.0f);
    _elapsed = 0.0f;
    if (IsLocal() && _values && _values->size() >= 6) {
        _minSlowPercent = (*_values)[3];
        _maxSlowPercent = (*_values)[4];
        _slowRadius = (*_values)[5];
        _slowEnabled = _maxSlowPercent > 0.0f && _slowRadius > 0.0f;
    }
    Engine::Node& node = GetNode();
    // Must be read before the node is moved to the start of the fall, as the spawn position is the
    // landing spot.
    _targetPos = node.Position();
    // Seeded by the projectile's id, so that every client sees a synchronised wall fall from the same side.
    const float side = DeterministicRandomHelper::Value01(ProjectileId(), 1) > 0.5f ? 1.0f : -1.0f;
    _startPos = _targetPos + glm::vec3(side * _spawnOffsetX, _spawnOffsetY, 0.0f);
    node.SetPosition(_startPos);
    SetFallVisualState(true);
    // Off during the fall, so that the wall touches nothing on its way; OnLanded turns it on.
    DeactivateCollider();
}

void IceWallProjectile::SetFallVisualState(bool falling)
{
    if (_sphereObject)
        _sphereObject->SetActive(falling);
    if (_wallObject)
        _wallObject->SetActive(!falling);
}

void IceWallProjectile::OnProjectileUpdate()
{
    if (_landed)
        return;
    _elapsed += GameSpeedHelper::DeltaTime();
    const float t = _flightDuration > 0.0f ? std::clamp(_elapsed / _flightDuration, 0.0f, 1.0f) : 1.0f;
    GetNode().SetPosition(_startPos + (_targetPos - _startPos) * t);
    if (t >= 1.0f)
        OnLanded();
}

void IceWallProjectile::OnLanded()
{
    // From here on updates return early, so landing runs once per setup.
    _landed = true;
    GetNode().SetPosition(_targetPos);
    SetFallVisualState(false);
    ActivateCollider();
    StartSlowAura();
}

void IceWallProjectile::StartSlowAura()
{
    if (!_slowEnabled)
        return;
    // Looked up once and kept. If none is found, the loop still runs but each tick does nothing.
    if (!_enemyService)
        if (const auto* locator = SceneServiceLocator::Instance())
            _enemyService = locator->Get<IEnemyService>();
    SlowAuraLoopAsync(SetupGeneration()).Forget();
}

Engine::Task<> IceWallProjectile::SlowAuraLoopAsync(int32_t generation)
{
    // The first slow falls at landing. The flight is checked again after each wait, so the loop
    // stops at the first tick after it ends.
    while (IsFlight(generation)) {
        ApplyDistanceSlow();
        co_await GameSpeedHelper::DelayGameTime(_slowTickInterval, DestroyToken());
    }
}

float IceWallProjectile::SlowPercentAt(float distance) const
{
    const float t = _slowRadius > 0.0f ? std::clamp(distance / _slowRadius, 0.0f, 1.0f) : 1.0f;
    // Strongest at the wall and weakest at the rim: from 50 down to 10 over a radius of 2, an
    // enemy 1 unit away gets 30.
    return _maxSlowPercent + t * (_minSlowPercent - _maxSlowPercent);
}

void IceWallProjectile::ApplyDistanceSlow()
{
    if (!_enemyService)
        return;
    const auto placeable = Engine::RefCast<ICellPlaceable>(_damageInfo.Owner);
    // The owner's index is passed only in a PvP match and when the owner is cell-placed; otherwise
    // -1 is.
    const int32_t lane = PvpMatchSession::IsActive() && placeable ? placeable->OwnerPlayerIndex() : -1;
    const glm::vec3 position = GetNode().Position();
    _enemyService->GetEnemiesInRangeNonAlloc(position, _slowRadius, _rangeBuffer, lane);
    for (const Engine::Ref<IEnemy>& enemy : _rangeBuffer) {
        const auto transform = enemy ? enemy->GetTransform() : Engine::Ref<Engine::Node>();
        if (!transform)
            continue;
        // Worked out afresh at each tick, so the strength follows an enemy that moves nearer or
        // farther.
        DebuffInfo slow = DebuffInfo::Single(
            EDebuffType::Slow, _slowDuration, SlowPercentAt(glm::distance(transform->Position(), position)));
        ProjectileDebuffHelper::TryApplyDebuffToEnemy(enemy, _damageInfo.Owner, slow);
    }
}

} // namespace Morvane::Template
