#pragma once

#include "game/battle/projectiles/ProjectileController.h"

namespace Morvane::Template {

/// A burning pillar that stands where it is raised and strikes what is inside it every tick for its duration; a
/// tick past the duration is not struck (3 s at 0.5 s: six strikes, the last at 3 s), and every strike shows the hit
/// effect and sound again. Values: 0 duration, 1 seconds between strikes, both in game time. A peer's copy only shows
/// it and ends by its life time.
class FirePillarProjectile final : public ProjectileController {
public:
    FIELDS(FirePillarProjectile)

protected:
    void OnSetup(glm::vec3, const DamageInfo&) override { SetupTickedStrikes(_duration, _tickInterval, true); }
    void OnProjectileUpdate() override { }
    void OnCompleted() override { DeactivateCollider(); }

private:
    float _duration = 0.0f;
    float _tickInterval = 1.0f;
};

} // namespace Morvane::Template
