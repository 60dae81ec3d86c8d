/*
 * Circles a centre by advancing an angle each update, and limits repeated damage with a short list
 * of last-hit times per collider. Hits handled by the base enter the list through OnHit, while
 * OnTriggerStay2D deals the repeats itself; both use RecordHit, so they share one cooldown. The
 * times are read from a clock that restarts at setup, which is why the list is cleared along with
 * it.
 */
#include "game/battle/projectiles/FlameOrbProjectile.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/projectiles/ITrailResettable.h"
#include "game/battle/units/common/IUnit.h"
#include "game/core/util/GameSpeedHelper.h"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>

namespace Morvane::Template {

REGISTER_COMPONENT(FlameOrbProjectile);

float FlameOrbProjectile::NormalizeAngle(float degrees)
{
    // The remainder keeps its sign: -90 stays -90 and becomes 270 below.
    float angle = std::fmod(degrees, 360.0f);
    if (angle < 0.0f)
        angle += 360.0f;
    // A tiny negative remainder plus 360 can round to exactly 360, which lies outside the range.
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
    // A parented orb circles its parent's origin, a free one its owner's position; with neither it
    // stays where it is.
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

bool FlameOrbProjectile::CoolingDown(int64_t collider) const
{
    const auto last = std::find_if(_lastHitTimes.begin(), _lastHitTimes.end(),
        [collider](const LastHit& hit) { return hit.collider == collider; });
    // With a cooldown of 0.5, a hit at 1.0 blocks the same collider until 1.5; no entry means
    // ready.
    return last != _lastHitTimes.end() && _gameTime - last->time < _hitCooldown;
}

void FlameOrbProjectile::RecordHit(int64_t collider)
{
    for (LastHit& hit : _lastHitTimes)
        if (hit.collider == collider) {
            hit.time = _gameTime;
            return;
        }
    // Game time only grows: an entry past its cooldown stays past it, and is the same as none.
    std::erase_if(_lastHitTimes, [this](const LastHit& hit) { return _gameTime - hit.time >= _hitCooldown; });
    _lastHitTimes.push_back({ collider, _gameTime });
}

void FlameOrbProjectile::OnHit(Engine::Collider2D& collider)
{
    if (_hitCooldown > 0.0f)
        RecordHit(collider.InstanceId());
}

void FlameOrbProjectile::OnTriggerStay2D(Engine::Collider2D& other)
{
    if (!_isActive || !_isLocal || _hitCooldown <= 0.0f)
        return;
    if ((_restayTargetLayer & (1u << other.Layer())) == 0)
        return;
    if (CoolingDown(other.InstanceId()))
        return;
    // Recorded only when ApplyDamage reports success, so a refused contact starts no cooldown and
    // is tried again on the next stay.
    if (ApplyDamage(other))
        RecordHit(other.InstanceId());
}

void FlameOrbProjectile::OnCompleted()
{
    _lastHitTimes.clear();
    _ownerTransform.Reset();
}

void FlameOrbProjectile::SetPhaseAngle(float degrees)
{
    // Must come after setup, which puts the angle back to 0. The trail is reset after the move, so
    // that the jump leaves no streak.
    _angle = NormalizeAngle(degrees);
    ApplyOrbitPosition();
    if (TrailResettable())
        TrailResettable()->ActivateAndReset();
}

} // namespace Morvane::Template
