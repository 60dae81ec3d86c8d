#pragma once

#include "game/battle/projectiles/ProjectileController.h"

namespace Morvane::Template {

/// A single strike that hits what touches it in the frame of its first contact and stops hitting the frame after;
/// the first local hit may grant magic stones. Values: 2 reward chance in percent, 3 magic stones.
class StormLightningProjectile final : public ProjectileController {
public:
    FIELDS(StormLightningProjectile)

protected:
    void OnSetup(glm::vec3 direction, const DamageInfo& damageInfo) override;
    void OnProjectileUpdate() override { }
    void OnHit(Engine::Collider2D& collider) override;

private:
    void TryReward();
    Engine::Task<> SwitchOffNextFrameAsync(int32_t spawnGeneration);

    float _triggerChance = 0.0f;
    int32_t _magicStoneAmount = 0;
    bool _rewardConsumed = false;
    int32_t _spawnGeneration = 0;
};

} // namespace Morvane::Template
