#pragma once

#include "game/battle/projectiles/IHomingProjectile.h"
#include "game/battle/projectiles/ProjectileController.h"

#include <optional>
#include <utility>
#include <vector>

namespace Morvane::Template {

/// A homing lava shot: it leaves its launcher at a random angle, speeds up, curves toward its target on a turn radius
/// that tightens as it flies, arms once it faces the target (or after a while), flies through other enemies and on
/// impact may splash the nearest others with its full damage. Values: 0 enemies one impact may damage (the direct
/// hit included), 1 the lane, for an owner that stands on no cell.
class VolcanoShotProjectile final : public ProjectileController, public IHomingProjectile {
public:
    FIELDS(VolcanoShotProjectile, _launchSpreadAngle, _launchSpeedRate, _boostDuration, _homingStartDelay,
        _speedJitterRate, _turnRadius, _turnRadiusShrinkPerSecond, _turnRadiusJitterRate, _wideTurnDistance,
        _maxWideTurnScale, _nearArcDistance, _maxNearArcScale, _homingStopDistance, _retargetOnTargetLost,
        _explosionRadius, _explosionEffectType, _armAngle, _armTimeout)

    static constexpr float MinTurnRadius = 0.05f;
    static constexpr float SearchRange = 1000.0f;

    void SetHomingTarget(const Engine::Ref<IEnemy>& target) override;
    static glm::vec3 RotateZ(glm::vec3 direction, float degrees);
    float GetWideTurnScale(float distance) const;
    float GetCurrentSpeed() const;
    bool IsArmed() const noexcept { return _armed; }

protected:
    void OnSetup(glm::vec3 direction, const DamageInfo& damageInfo) override;
    void OnProjectileUpdate() override;
    bool CanHitTarget(Engine::Collider2D& collider) override;
    void OnHit(Engine::Collider2D& collider) override;
    void OnCompleted() override { _targetTransform.Reset(); }

private:
    void ApplyRotation() { FaceDirection(_direction); }
    void Arm();
    bool TryAcquireTarget();
    std::optional<std::pair<glm::vec3, float>> TryGetOwnerAttackArea() const;
    int32_t ResolveLaneFilter() const;
    void SteerToTarget(float dt);
    void TryArm(glm::vec3 toTarget, float distanceSquared);
    void Explode(glm::vec3 centre, const Engine::Ref<Engine::Node>& directHit);
    void SpawnExplosionEffect(glm::vec3 position);

    float _launchSpreadAngle = 120.0f; // degrees
    float _launchSpeedRate = 0.35f;
    float _boostDuration = 0.35f; // seconds of game time
    float _homingStartDelay = 0.15f;
    float _speedJitterRate = 0.0f;
    float _turnRadius = 0.6f;
    float _turnRadiusShrinkPerSecond = 0.5f;
    float _turnRadiusJitterRate = 0.2f;
    float _wideTurnDistance = 1.5f;
    float _maxWideTurnScale = 3.0f;
    float _nearArcDistance = 1.8f;
    float _maxNearArcScale = 2.5f;
    float _homingStopDistance = 0.2f;
    bool _retargetOnTargetLost = true;
    float _explosionRadius = 0.0f;
    EEffectType _explosionEffectType = EEffectType::None;
    float _armAngle = 45.0f; // degrees
    float _armTimeout = 1.5f; // seconds of game time

    Engine::Ref<Engine::Node> _targetTransform;
    float _elapsed = 0.0f;
    float _turnRadiusScale = 1.0f;
    float _speedScale = 1.0f;
    bool _armed = false;
    bool _hasAcquiredTarget = false;
    std::vector<Engine::Ref<Engine::Node>> _hitTargets;
    std::vector<Engine::Ref<IEnemy>> _candidateBuffer;
};

} // namespace Morvane::Template
