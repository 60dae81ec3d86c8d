#pragma once

#include "game/battle/projectiles/ProjectileController.h"

namespace Morvane::Template {

/// A rocket of a salvo: it flies a curve, bulging to one side, to its end point in a fixed time and completes there.
/// The end point's jitter and the bulge come from the projectile's id, so every client draws the same curve.
/// Values: 0, 1 the end point's x and y (a local shot's; a mirror flies to its start plus the fired direction).
class HomingRocketProjectile final : public ProjectileController {
public:
    FIELDS(HomingRocketProjectile, _flightDuration, _minCurveHeight, _maxCurveHeight, _endPosJitter)

    glm::vec3 EndPosition() const noexcept { return _endPos; }
    glm::vec3 ControlPosition() const noexcept { return _controlPos; }

protected:
    void OnSetup(glm::vec3 direction, const DamageInfo& damageInfo) override;
    void OnProjectileUpdate() override;
    void OnCompleted() override { _pathReady = false; }

private:
    float _flightDuration = 0.6f; // seconds of game time
    float _minCurveHeight = 0.5f;
    float _maxCurveHeight = 1.5f;
    float _endPosJitter = 0.15f;

    glm::vec3 _startPos { 0.0f };
    glm::vec3 _controlPos { 0.0f };
    glm::vec3 _endPos { 0.0f };
    float _elapsed = 0.0f;
    bool _pathReady = false;
};

} // namespace Morvane::Template
