#include "game/battle/projectiles/FireOrbProjectile.h"

#include "engine/base/Rounding.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/map/IMapService.h"
#include "game/battle/rules/match/IdleMatchSession.h"
#include "game/battle/rules/view/ViewPositionHelper.h"
#include "game/battle/units/enemies/path/EnemyPathData.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/core/util/GameSpeedHelper.h"
#include "lockstep/Frame.h"
#include "simulation/state/RuntimeConfig.h"

#include <glm/geometric.hpp>

namespace Morvane::Template {

REGISTER_COMPONENT(FireOrbProjectile);

namespace {

glm::vec3 ToView(Lockstep::FixedVector2 point)
{
    return ViewPositionHelper::QuantumToView(
        static_cast<float>(point.X.Raw) / 65536.0f, static_cast<float>(point.Y.Raw) / 65536.0f);
}

} // namespace

void FireOrbProjectile::OnSetup(glm::vec3 direction, const DamageInfo& damageInfo)
{
    _hitWindowElapsed = 0.0f;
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

void FireOrbProjectile::BuildWaypoints(int playerIndex)
{
    if (ViewPositionHelper::IsPvpMode()) {
        BuildPvpLaneWaypoints(playerIndex);
        return;
    }
    _waypoints.clear();
    const auto* locator = SceneServiceLocator::Instance();
    const auto map = locator ? locator->Get<IMapService>() : Engine::Ref<IMapService>();
    const auto path = map ? map->CurrentPathData() : Engine::Ref<EnemyPathData>();
    if (!path)
        return;
    const auto& points = playerIndex == 0 ? path->GetAreaBPathFP() : path->GetAreaAPathFP();
    if (points.size() <= 1)
        return;
    for (const auto& point : points)
        _waypoints.push_back(ToView(point));
}

void FireOrbProjectile::BuildPvpLaneWaypoints(int lane)
{
    _waypoints.clear();
    const Lockstep::Frame* frame = QuantumViewFrame::VerifiedOrPredicted();
    if (!frame)
        return;
    const auto& config = frame->Config<RuntimeConfig>();
    const int64_t n = config.PvpWaypointCount;
    if (lane < 0 || n <= 1 || lane >= config.PvpLaneCount
        || lane * n + n - 1 >= static_cast<int64_t>(config.PvpLaneWaypoints.size()))
        return;
    for (int64_t i = 0; i < n; ++i)
        _waypoints.push_back(ToView(config.PvpLaneWaypoints[static_cast<size_t>(lane * n + i)]));
}

void FireOrbProjectile::SetNearestWaypoint()
{
    _currentWaypointIndex = 0;
    _moveDirection = 1;
    const glm::vec3 position = GetNode().Position();
    float best = 0.0f;
    for (size_t i = 0; i < _waypoints.size(); ++i) {
        const glm::vec3 offset = _waypoints[i] - position;
        const float distance = glm::dot(offset, offset);
        if (i == 0 || distance < best) {
            best = distance;
            _currentWaypointIndex = static_cast<int32_t>(i);
        }
    }
}

void FireOrbProjectile::OnProjectileUpdate()
{
    const float dt = GameSpeedHelper::DeltaTime();
    _hitWindowElapsed += dt;
    if (_hitWindowElapsed >= _hitWindowInterval) {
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
    node.SetPosition(distance <= step ? target : node.Position() + offset / distance * step);
    const glm::vec3 left = target - node.Position();
    if (glm::dot(left, left) < 0.01f)
        AdvanceWaypoint();
}

void FireOrbProjectile::AdvanceWaypoint()
{
    const auto count = static_cast<int32_t>(_waypoints.size());
    if (_isLoopPatrol) {
        _currentWaypointIndex = (_currentWaypointIndex + 1) % count;
        return;
    }
    _currentWaypointIndex += _moveDirection;
    if (_currentWaypointIndex >= count) {
        _moveDirection = -1;
        _currentWaypointIndex = count - 2;
    } else if (_currentWaypointIndex < 0) {
        _moveDirection = 1;
        _currentWaypointIndex = 1;
    }
}

} // namespace Morvane::Template
