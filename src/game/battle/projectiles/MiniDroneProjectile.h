#pragma once

#include "game/battle/projectiles/ProjectileController.h"

namespace Morvane::Template {

/// The mini drone: it hovers where it was dropped and zaps what is under it once a tick, its collider on for one
/// frame each time, until its time is up. Values: 0 seconds, 1 tick (a local drone needs both).
class MiniDroneProjectile final : public ProjectileController {
public:
    FIELDS(MiniDroneProjectile)

protected:
    void OnSetup(glm::vec3, const DamageInfo&) override { SetupTickedStrikes(_duration, _tickInterval, false); }
    void OnProjectileUpdate() override { }
    void OnCompleted() override { DeactivateCollider(); }

private:
    float _duration = 0.0f; // seconds of game time
    float _tickInterval = 1.0f;
};

} // namespace Morvane::Template
