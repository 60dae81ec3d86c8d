#pragma once

#include "engine/base/Task.h"
#include "game/battle/projectiles/IHomingProjectile.h"
#include "game/battle/projectiles/ProjectileController.h"

namespace Morvane::Template {

/// The panda's repulser beam: it burns from the fire point for its life, hitting what it touches again at every
/// tick. A holding beam stays on the enemy it locked onto; a sweeping beam swings its heading across its sweep angle,
/// wider for a later ordinal. Values: the skill's whole array (0 life, 1 tick, 3 life bonus %, 4 sweep bonus %).
class RepulserBeamProjectile final : public ProjectileController, public IHomingProjectile {
public:
    FIELDS(RepulserBeamProjectile, _sweepAngle, _sweepTime)

    static constexpr float MaxSweepAngle = 85.0f; // degrees

    /// A beam given a target holds on it; one without sweeps.
    void SetHomingTarget(const Engine::Ref<IEnemy>& target) override
    {
        _lockTarget = target;
        _isSweeping = !target;
    }

protected:
    void OnSetup(glm::vec3 direction, const DamageInfo& damageInfo) override;
    void OnProjectileUpdate() override;

private:
    Engine::Task<> BurnAsync(float life, float tick, int32_t generation);

    float _sweepAngle = 30.0f; // degrees, before the bonuses
    float _sweepTime = 1.0f; // seconds, before the life bonus
    glm::vec3 _baseDirection { 1.0f, 0.0f, 0.0f };
    float _effectiveSweepAngle = 0.0f;
    float _effectiveSweepTime = 1.0f;
    float _elapsed = 0.0f;
    bool _isSweeping = false;
    int _sweepSide = 1;
    Engine::Ref<IEnemy> _lockTarget;
};

} // namespace Morvane::Template
