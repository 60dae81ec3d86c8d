#pragma once

#include "game/battle/projectiles/ProjectileController.h"

#include <vector>

namespace Morvane::Template {

class IEnemyService;

/// The ice wall: an ice ball falls onto its spot from one side (the same side on every client), turns into a wall
/// that hits what touches it, and slows the enemies around it, the nearer the harder. Values: 3 least and 4 most slow
/// in percent, 5 slow radius (all six needed for the slow).
class IceWallProjectile final : public ProjectileController {
public:
    FIELDS(IceWallProjectile, _sphereObject, _wallObject, _flightDuration, _spawnOffsetX, _spawnOffsetY,
        _slowTickInterval, _slowDuration)

    bool IsLanded() const noexcept { return _landed; }
    /// The slow, in percent, at `distance` from the wall.
    float SlowPercentAt(float distance) const;

protected:
    void OnSetup(glm::vec3 direction, const DamageInfo& damageInfo) override;
    void OnProjectileUpdate() override;

private:
    void SetFallVisualState(bool falling);
    void OnLanded();
    void StartSlowAura();
    Engine::Task<> SlowAuraLoopAsync(int32_t generation);
    void ApplyDistanceSlow();

    Engine::Ref<Engine::Node> _sphereObject;
    Engine::Ref<Engine::Node> _wallObject;
    float _flightDuration = 0.5f; // seconds of game time
    float _spawnOffsetX = 4.0f;
    float _spawnOffsetY = 6.0f;
    float _slowTickInterval = 0.25f;
    float _slowDuration = 0.5f;

    float _minSlowPercent = 0.0f;
    float _maxSlowPercent = 0.0f;
    float _slowRadius = 0.0f;
    bool _slowEnabled = false;
    glm::vec3 _startPos { 0.0f };
    glm::vec3 _targetPos { 0.0f };
    float _elapsed = 0.0f;
    bool _landed = false;
    Engine::Ref<IEnemyService> _enemyService;
    std::vector<Engine::Ref<IEnemy>> _rangeBuffer;
};

} // namespace Morvane::Template
