/*
 * Flies a bolt straight ahead and, after a hit, sends it on to another enemy until its chain count
 * is spent or no target fits. On the local side OnHit remembers the enemy, FindNextChainTarget
 * picks the next one and RedirectToTarget aims at a point near it and sends the redirect. The
 * collider stays off during the jump, and OnProjectileUpdate switches it back on near the
 * destination. Elsewhere OnHit does nothing, so no chain is decided there.
 */
#include "game/battle/projectiles/ChainLightningProjectile.h"

#include "engine/base/Rounding.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/projectiles/ProjectileSyncService.h"
#include "game/battle/rules/match/PvpMatchSession.h"
#include "game/battle/units/common/ICellPlaceable.h"
#include "game/battle/units/enemies/IEnemy.h"
#include "game/battle/units/enemies/IEnemyService.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/core/util/DeterministicFP.h"
#include "game/core/util/GameSpeedHelper.h"

#include <glm/geometric.hpp>

namespace Morvane::Template {

REGISTER_COMPONENT(ChainLightningProjectile);

void ChainLightningProjectile::OnSetup(glm::vec3 direction, const DamageInfo& damageInfo)
{
    _currentChainCount = 0;
    _isMovingToChainTarget = false;
    _nextTarget.Reset();
    _hitEnemies.clear();
    // The first value is cut to a whole number, so 3.9 gives 3; without values the bolt ends at
    // its first hit.
    _maxChainCount = _values && !_values->empty() ? Engine::TruncateToInt((*_values)[0]) : 0;
    if (_isLocal) {
        if (const auto* locator = SceneServiceLocator::Instance()) {
            _enemyService = locator->Get<IEnemyService>();
            _syncService = locator->Get<ProjectileSyncService>();
        }
    }
    FaceDirection(_direction);
}

void ChainLightningProjectile::OnProjectileUpdate()
{
    Engine::Node& node = GetNode();
    node.SetPosition(node.Position() + _direction * _speed * GameSpeedHelper::DeltaTime());
    if (!_isMovingToChainTarget)
        return;
    // A target that vanishes during the jump ends the projectile instead of leaving it flying with
    // its collider off.
    const auto transform = _nextTarget ? _nextTarget->GetTransform() : Engine::Ref<Engine::Node>();
    if (!transform) {
        Complete();
        return;
    }
    const glm::vec3 offset = _chainDestination - node.Position();
    // Compares squared distances, which saves a square root.
    if (glm::dot(offset, offset) <= _activateDistance * _activateDistance) {
        _isMovingToChainTarget = false;
        // The hit count from the previous target must be cleared so that the next one can be hit.
        ResetColliderHitCount();
        ActivateCollider();
    }
}

void ChainLightningProjectile::OnHit(Engine::Collider2D& collider)
{
    if (!_isLocal)
        return;
    if (const auto enemy = ResolveHitEnemy(collider))
        _hitEnemies.InsertOrAssign(enemy, true);
    // Counts hits, not jumps: a maximum of 3 allows two redirects, and the third hit completes. A
    // hit whose enemy can't be resolved still counts.
    ++_currentChainCount;
    if (_currentChainCount < _maxChainCount) {
        if (const auto next = FindNextChainTarget()) {
            // Switched off so that enemies passed on the way aren't hit.
            DeactivateCollider();
            RedirectToTarget(next);
            return;
        }
    }
    Complete();
}

Engine::Ref<IEnemy> ChainLightningProjectile::FindNextChainTarget()
{
    if (!_enemyService)
        return {};
    // In a PvP match the search is given the owner's player index; otherwise it stays at -1.
    int32_t lane = -1;
    if (PvpMatchSession::IsActive())
        if (const auto placeable = Engine::RefCast<ICellPlaceable>(_damageInfo.Owner))
            lane = placeable->OwnerPlayerIndex();
    const glm::vec3 position = GetNode().Position();
    _enemyService->GetEnemiesInRangeNonAlloc(position, _chainRange, _rangeBuffer, lane);
    Engine::Ref<IEnemy> best;
    float bestDistance = 0.0f;
    for (const auto& enemy : _rangeBuffer) {
        if (!enemy || _hitEnemies.Contains(enemy))
            continue;
        const auto transform = enemy->GetTransform();
        if (!transform)
            continue;
        const glm::vec3 offset = transform->Position() - position;
        const float distance = glm::dot(offset, offset);
        if (distance < _chainMinRange * _chainMinRange)
            continue;
        // Only enemies ahead qualify: flying along +x, one at an x offset of -1 is skipped however
        // near it is. This keeps the chain from doubling back.
        if (offset.x * _direction.x + offset.y * _direction.y <= 0.0f)
            continue;
        if (!best || distance < bestDistance) {
            best = enemy;
            bestDistance = distance;
        }
    }
    return best;
}

void ChainLightningProjectile::RedirectToTarget(const Engine::Ref<IEnemy>& target)
{
    ++_chainIndex;
    // Each jump draws from its own pair of indices, 2 and 3 for chain index 1, 4 and 5 for 2, so
    // the same id and index ask for the same offsets.
    const float jitterX
        = DeterministicRandomHelper::Range(ProjectileId(), 2 * _chainIndex, -ChainOffsetRange, ChainOffsetRange);
    const float jitterY
        = DeterministicRandomHelper::Range(ProjectileId(), 2 * _chainIndex + 1, -ChainOffsetRange, ChainOffsetRange);
    _nextTarget = target;
    _chainDestination = target->GetTransform()->Position() + glm::vec3(jitterX, jitterY, 0.0f);
    const glm::vec3 toDestination = _chainDestination - GetNode().Position();
    const float length = glm::length(toDestination);
    // A destination almost at the current position has no usable direction, and dividing by its
    // length could give invalid values.
    _direction = length > 1e-5f ? toDestination / length : glm::vec3(0.0f);
    _isMovingToChainTarget = true;
    FaceDirection(_direction);
    if (_syncService && ProjectileId() >= 1)
        _syncService->SendRedirectCommand(ProjectileId(), GetNode().Position(), _direction);
}

void ChainLightningProjectile::OnCompleted()
{
    // Drops the enemy references so that a finished projectile doesn't hold on to them.
    _hitEnemies.clear();
    _nextTarget.Reset();
}

} // namespace Morvane::Template
