#pragma once

#include "game/battle/projectiles/ProjectileController.h"

#include <cstdint>

namespace Morvane::Template {

/// The thunder cloud: over its spot it strikes a counted number of times, each with its own flash and thunder, then
/// completes. Only the firing client strikes. Values: 1 strikes (below 2: one), 2 seconds between strikes.
class ZeusCloudProjectile final : public ProjectileController {
public:
    FIELDS(ZeusCloudProjectile, _strikeEffectType)

protected:
    void OnSetup(glm::vec3 direction, const DamageInfo& damageInfo) override;
    void OnProjectileUpdate() override { }

private:
    Engine::Task<> StrikeLoopAsync(int32_t generation);
    void SpawnStrikeEffect();
    void PlayStrikeSound();

    EEffectType _strikeEffectType = EEffectType::None;
    int32_t _strikeCount = 1;
    float _strikeInterval = 1.0f; // seconds of game time
};

} // namespace Morvane::Template
