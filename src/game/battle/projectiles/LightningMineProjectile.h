#pragma once

#include "game/battle/projectiles/ProjectileController.h"

namespace Morvane::Template {

/// A mine that stays put and pulses every tick, so that every enemy inside is hit again; it completes once its
/// duration is used up. Values: 0 duration, 1 tick (999 s and 1 s without both).
class LightningMineProjectile final : public ProjectileController {
public:
    FIELDS(LightningMineProjectile)

protected:
    void OnSetup(glm::vec3 direction, const DamageInfo& damageInfo) override;
    void OnProjectileUpdate() override { }

private:
    Engine::Task<> PulseAsync(float duration, float tick, int32_t generation);
};

} // namespace Morvane::Template
