/*
 * Walks a list of waypoints from the nearest one on, and clears its collider's hit count once per
 * hit window. With two values, setup takes the life time and path from them; otherwise it restores
 * the original life time and empties the path, so the orb stands still. An active idle session
 * makes the waypoint index wrap instead of turning back.
 */
#include "game/battle/projectiles/FireOrbProjectile.h"

#include "engine/base/Rounding.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/projectiles/EnemyLanePath.h"
#include "game/battle/rules/match/IdleMatchSession.h"
#include "game/core/util/GameSpeedHelper.h"

#include <glm/geometric.hpp>

namespace Morvane::Template {

REGISTER_COMPONENT(FireOrbProjectile);

void FireOrbProjectile::OnSetup(glm::vec3 direction, const DamageInfo& damageInfo)
{
    _hitWindowElapsed = 0.0f;
    // Below zero means not saved yet. The life time must be captured before the first overwrite,
    // or a later flight without values could not get it back.
    if (_defaultLifeTime < 0.0f)
        _defaultLifeTime = _lifeTime;
    if (_values && _values->size() >= 2) {
        _lifeTime = (*_values)[0];
        _isLoopPatrol = IdleMatchSession::IsActive();
        BuildWaypoints(Engine::TruncateToInt((*_values)[1]));
        SetNearestWaypoint();
    } else {
        _lifeTime = _defaultLifeTime;
        _waypoints.clear();
    }
}

void FireOrbProjectile::OnProjectileUpdate()
{
    const float dt = GameSpeedHelper::DeltaTime();
    _hitWindowElapsed += dt;
    if (_hitWindowElapsed >= _hitWindowInterval) {
        // Subtracting keeps the overshoot: at 1.25 s with a 1 s window, the next one starts at
        // 0.25 s.
        _hitWindowElapsed -= _hitWindowInterval;
        ResetColliderHitCount();
    }
    if (_waypoints.size() <= 1)
        return;
    Engine::Node& node = GetNode();
    const glm::vec3 target = _waypoints[static_cast<size_t>(_currentWaypointIndex)];
    const glm::vec3 offset = target - node.Position();
    const float distance = glm::length(offset);
    const float step = _speed * dt;
    // Snapping avoids overshooting, and also covers a distance of zero, which must not reach the
    // division.
    node.SetPosition(distance <= step ? target : node.Position() + offset / distance * step);
    const glm::vec3 left = target - node.Position();
    // Squared length: within 0.1 units counts as arrived.
    if (glm::dot(left, left) < 0.01f)
        AdvanceWaypoint();
}

void FireOrbProjectile::SetNearestWaypoint()
{
    _currentWaypointIndex = EnemyLanePath::NearestIndex(_waypoints, GetNode().Position());
    _moveDirection = 1;
}

void FireOrbProjectile::AdvanceWaypoint()
{
    const auto count = static_cast<int32_t>(_waypoints.size());
    if (_isLoopPatrol)
        _currentWaypointIndex = (_currentWaypointIndex + 1) % count;
    else
        EnemyLanePath::PingPong(_currentWaypointIndex, _moveDirection, count);
}

} // namespace Morvane::Template
