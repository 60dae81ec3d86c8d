#pragma once

#include "game/battle/projectiles/ProjectileController.h"

namespace Morvane::Template {

/// A soda burst riding along with its owner: once a tick it hits everything around it, for a set time. Every client
/// runs the ticks; only a local burst hits. Values: 0 seconds, 1 tick (both, or the template's life time and 1 s).
class SodaBurstProjectile final : public ProjectileController {
public:
    FIELDS(SodaBurstProjectile)

protected:
    void OnSetup(glm::vec3 direction, const DamageInfo& damageInfo) override;
    void OnProjectileUpdate() override;
    void OnCompleted() override { DeactivateCollider(); }
    void OnHitLimitReached() override { DeactivateCollider(); }

private:
    Engine::Task<> TickLoopAsync(int32_t generation);

    float _duration = 0.0f; // seconds of game time
    float _tickInterval = 1.0f;
    Engine::Ref<Engine::Node> _followTarget;
    glm::vec3 _followOffset { 0.0f };
};

} // namespace Morvane::Template
