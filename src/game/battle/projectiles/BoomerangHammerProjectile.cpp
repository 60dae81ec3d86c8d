/*
 * Moves a projectile out to a point and back by interpolating between two fixed positions, with
 * its scale eased alongside. Setup fixes both ends and the starting size, and each update advances
 * one phase clock through Outgoing, Returning and Done. Reaching the end of the return completes
 * the flight, and completion restores the original scale.
 */
#include "game/battle/projectiles/BoomerangHammerProjectile.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/core/util/GameSpeedHelper.h"

#include <algorithm>
#include <glm/common.hpp>

namespace Morvane::Template {

REGISTER_COMPONENT(BoomerangHammerProjectile);

namespace {

// A duration of zero or less counts as already finished, which avoids the division and ends that
// phase on its first update.
float Fraction(float elapsed, float duration)
{
    return duration > 0.0f ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
}

} // namespace

void BoomerangHammerProjectile::OnSetup(glm::vec3, const DamageInfo&)
{
    Engine::Node& node = GetNode();
    _origin = node.Position();
    _target = _origin + _direction * _flightDistance;
    _phase = EPhase::Outgoing;
    _phaseElapsed = 0.0f;
    // Captured only while still zero. A later setup reuses it, so the start multiplier isn't
    // applied to an already scaled size: a base of 2 starts at 1 every time with a multiplier of
    // 0.5.
    if (_baseScale == glm::vec3(0.0f))
        _baseScale = node.LocalScale();
    node.SetLocalScale(_baseScale * _startScaleMultiplier);
}

void BoomerangHammerProjectile::OnProjectileUpdate()
{
    if (_phase == EPhase::Done || IsStoppedOnHit())
        return;
    _phaseElapsed += GameSpeedHelper::DeltaTime();
    Engine::Node& node = GetNode();
    if (_phase == EPhase::Outgoing) {
        const float t = Fraction(_phaseElapsed, _outgoingDuration);
        const float scale
            = glm::mix(_startScaleMultiplier, _peakScaleMultiplier, Engine::Eases::Evaluate(_scaleEase, t));
        node.SetLocalScale(_baseScale * scale);
        node.SetPosition(glm::mix(_origin, _target, Engine::Eases::Evaluate(_outgoingEase, t)));
        if (t >= 1.0f) {
            // Time beyond the outgoing duration is dropped, so the return begins exactly at the
            // target.
            _phaseElapsed = 0.0f;
            _phase = EPhase::Returning;
        }
        return;
    }
    const float t = Fraction(_phaseElapsed, _returnDuration);
    const float scale = glm::mix(_peakScaleMultiplier, _returnScaleMultiplier, Engine::Eases::Evaluate(_scaleEase, t));
    node.SetLocalScale(_baseScale * scale);
    node.SetPosition(glm::mix(_target, _origin, Engine::Eases::Evaluate(_returnEase, t)));
    if (t >= 1.0f) {
        _phase = EPhase::Done;
        Complete();
    }
}

void BoomerangHammerProjectile::OnCompleted()
{
    // Also stops movement when the flight ends early, because updates return at once in this
    // phase.
    _phase = EPhase::Done;
    if (_baseScale != glm::vec3(0.0f))
        GetNode().SetLocalScale(_baseScale);
}

} // namespace Morvane::Template
