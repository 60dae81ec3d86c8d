/*
 * Fixes a start, control and end point at setup, then places the rocket on the curve by elapsed
 * game time. The random parts are drawn from the projectile's id, so the same id repeats them.
 * Setup raises _pathReady and completion lowers it; updates in between are the only ones that move
 * the rocket.
 */
#include "game/battle/projectiles/HomingRocketProjectile.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/core/util/DeterministicFP.h"
#include "game/core/util/GameSpeedHelper.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace Morvane::Template {

REGISTER_COMPONENT(HomingRocketProjectile);

void HomingRocketProjectile::OnSetup(glm::vec3 direction, const DamageInfo&)
{
    _elapsed = 0.0f;
    _startPos = GetNode().Position();
    const int32_t id = ProjectileId();
    if (!IsLocal()) {
        // A mirror's values are [999, slot], no end point: the fired direction reaches it.
        _endPos = _startPos + glm::vec3(direction.x, direction.y, 0.0f);
    } else if (_values && _values->size() >= 2) {
        // The second argument keeps the draws apart: 1 and 2 for the jitter, 3 for the height, 4
        // for the side.
        const float jx = DeterministicRandomHelper::Range(id, 1, -_endPosJitter, _endPosJitter);
        const float jy = DeterministicRandomHelper::Range(id, 2, -_endPosJitter, _endPosJitter);
        _endPos = glm::vec3((*_values)[0] + jx, (*_values)[1] + jy, 0.0f);
    } else {
        // Without an end point it aims as far as its speed would carry it: 10 units a second for
        // 0.5 s ends 5 units ahead.
        _endPos = _startPos + _direction * _speed * _flightDuration;
    }
    const float dx = _endPos.x - _startPos.x;
    const float dy = _endPos.y - _startPos.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // The path turned by a quarter: (3, 4) has length 5 and gives (-0.8, 0.6). A path too short to
    // divide by gets no bulge.
    const glm::vec3 normal = length > 1e-5f ? glm::vec3(-dy / length, dx / length, 0.0f) : glm::vec3(0.0f);
    const float height = DeterministicRandomHelper::Range(id, 3, _minCurveHeight, _maxCurveHeight);
    const float side = DeterministicRandomHelper::Value01(id, 4) > 0.5f ? 1.0f : -1.0f;
    _controlPos = (_startPos + _endPos) * 0.5f + normal * (side * height);
    _pathReady = true;
    FaceDirection(direction);
}

void HomingRocketProjectile::OnProjectileUpdate()
{
    if (!_pathReady)
        return;
    _elapsed += GameSpeedHelper::DeltaTime();
    const float t = _flightDuration > 0.0f ? std::clamp(_elapsed / _flightDuration, 0.0f, 1.0f) : 1.0f;
    Engine::Node& node = GetNode();
    const glm::vec3 next = CalculateBezier(_startPos, _controlPos, _endPos, t);
    const glm::vec3 step = next - node.Position();
    node.SetPosition(next);
    // A step of 0.01 units or less keeps the last heading, since a zero step cannot be normalized.
    if (glm::dot(step, step) > 1e-4f) {
        _direction = glm::normalize(step);
        FaceDirection(_direction);
    }
    if (t >= 1.0f)
        Complete();
}

} // namespace Morvane::Template
