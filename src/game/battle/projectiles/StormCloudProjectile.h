#pragma once

#include "game/battle/projectiles/IHomingProjectile.h"
#include "game/battle/projectiles/ProjectileController.h"

#include <string>
#include <vector>

namespace Engine {
class Animator;
}

namespace Morvane::Template {

/// The storm cloud: it drifts after the sturdiest enemy within its search range (when that holds none, after the
/// enemy it was fired at) and strikes it once a tick, whatever else touches it, until its time is up or the target is
/// gone (also when the target's view went back to its pool). Only the firing client chases and strikes; a mirror flies
/// as it is told. Values: 0 seconds, 1 search range.
class StormCloudProjectile final : public ProjectileController, public IHomingProjectile {
public:
    FIELDS(StormCloudProjectile, _animator, _idleState, _attackState, _attackEffectType, _tickInterval)

    const Engine::Ref<IEnemy>& Target() const noexcept { return _target; }
    /// The enemy the skill fired the cloud at, given right after setup: chased when the cloud's own search found none.
    void SetHomingTarget(const Engine::Ref<IEnemy>& target) override;

protected:
    void OnSetup(glm::vec3 direction, const DamageInfo& damageInfo) override;
    void OnProjectileUpdate() override;
    void OnCompleted() override { _target.Reset(); }

private:
    void PickTarget();
    bool IsTargetLost() const;
    void Strike();
    void PlayState(const std::string& state);
    Engine::Task<> StrikeLoopAsync(int32_t generation);

    Engine::Ref<Engine::Animator> _animator;
    std::string _idleState = "Idle";
    std::string _attackState = "Attack";
    EEffectType _attackEffectType = EEffectType::None;
    float _tickInterval = 1.0f; // seconds of game time

    Engine::Ref<IEnemy> _target;
    float _duration = 0.0f;
    float _searchRange = 0.0f;
    std::vector<Engine::Ref<IEnemy>> _rangeBuffer;
};

} // namespace Morvane::Template
