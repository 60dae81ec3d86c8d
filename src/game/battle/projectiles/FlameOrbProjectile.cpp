#include "game/battle/projectiles/FlameOrbProjectile.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/projectiles/ITrailResettable.h"
#include "game/battle/units/common/IUnit.h"
#include "game/core/util/GameSpeedHelper.h"

#include <cmath>
#include <glm/trigonometric.hpp>

namespace Morvane::Template {

REGISTER_COMPONENT(FlameOrbProjectile);

float FlameOrbProjectile::NormalizeAngle(float degrees)
{
    float angle = std::fmod(degrees, 360.0f);
    if (angle < 0.0f)
        angle += 360.0f;
    return angle >= 360.0f ? 0.0f : angle;
}

void FlameOrbProjectile::OnSetup(glm::vec3, const DamageInfo& damageInfo)
{
    const float lifeTime = ValueAt(0);
    _lifeTime = lifeTime > 0.0f ? lifeTime : 0.0f;
    _ownerTransform = damageInfo.Owner ? damageInfo.Owner->GetTransform() : Engine::Ref<Engine::Node>();
    _lastHitTimes.clear();
    _angle = 0.0f;
    _gameTime = 0.0f;
    ApplyOrbitPosition();
}

void FlameOrbProjectile::ApplyOrbitPosition()
{
    const float radians = glm::radians(_angle);
    const glm::vec3 offset(_radius * std::cos(radians), _radius * std::sin(radians), 0.0f);
    Engine::Node& node = GetNode();
    if (node.Parent()) {
        node.SetLocalPosition(offset);
    } else if (_ownerTransform) {
        const glm::vec3 owner = _ownerTransform->Position();
        node.SetPosition(glm::vec3(owner.x + offset.x, owner.y + offset.y, owner.z));
    }
}

void FlameOrbProjectile::OnProjectileUpdate()
{
    const float dt = GameSpeedHelper::DeltaTime();
    _angle = NormalizeAngle(_angle + _angularSpeed * dt);
    _gameTime += dt;
    ApplyOrbitPosition();
}

void FlameOrbProjectile::OnHit(Engine::Collider2D& collider)
{
    if (_hitCooldown > 0.0f)
        _lastHitTimes[collider.InstanceId()] = _gameTime;
}

void FlameOrbProjectile::OnTriggerStay2D(Engine::Collider2D& other)
{
    if (!_isActive || !_isLocal || _hitCooldown <= 0.0f)
        return;
    if ((_restayTargetLayer & (1u << other.Layer())) == 0)
        return;
    const auto last = _lastHitTimes.find(other.InstanceId());
    if (last != _lastHitTimes.end() && _gameTime - last->second < _hitCooldown)
        return;
    if (ApplyDamage(other))
        _lastHitTimes[other.InstanceId()] = _gameTime;
}

void FlameOrbProjectile::OnCompleted()
{
    _lastHitTimes.clear();
    _ownerTransform.Reset();
}

void FlameOrbProjectile::SetPhaseAngle(float degrees)
{
    _angle = NormalizeAngle(degrees);
    ApplyOrbitPosition();
    if (TrailResettable())
        TrailResettable()->ActivateAndReset();
}

} // namespace Morvane::Template
