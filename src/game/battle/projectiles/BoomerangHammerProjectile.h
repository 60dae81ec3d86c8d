#pragma once

#include "engine/tween/Ease.h"
#include "game/battle/projectiles/ProjectileController.h"

#include <cstdint>

namespace Morvane::Template {

/// A thrown hammer that flies out along its direction, growing, and comes back to where it was thrown from,
/// shrinking; it hits along the whole way, within one hit limit for the flight. It is never turned.
class BoomerangHammerProjectile final : public ProjectileController {
public:
    FIELDS(BoomerangHammerProjectile, _flightDistance, _outgoingDuration, _outgoingEase, _returnDuration, _returnEase,
        _startScaleMultiplier, _peakScaleMultiplier, _returnScaleMultiplier, _scaleEase)

    enum class EPhase : int32_t { Outgoing = 0, Returning = 1, Done = 2 };

    EPhase Phase() const noexcept { return _phase; }

protected:
    void OnSetup(glm::vec3 direction, const DamageInfo& damageInfo) override;
    void OnProjectileUpdate() override;
    void OnCompleted() override;

private:
    float _flightDistance = 4.0f; // world units
    float _outgoingDuration = 0.35f; // seconds of game time
    Engine::Ease _outgoingEase = Engine::Ease::OutQuad;
    float _returnDuration = 0.45f; // seconds of game time
    Engine::Ease _returnEase = Engine::Ease::InQuad;
    float _startScaleMultiplier = 0.5f;
    float _peakScaleMultiplier = 1.5f;
    float _returnScaleMultiplier = 1.0f;
    Engine::Ease _scaleEase = Engine::Ease::OutQuad;

    glm::vec3 _origin { 0.0f };
    glm::vec3 _target { 0.0f };
    glm::vec3 _baseScale { 0.0f };
    float _phaseElapsed = 0.0f;
    EPhase _phase = EPhase::Done;
};

} // namespace Morvane::Template
