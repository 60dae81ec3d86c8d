#pragma once

#include "game/battle/projectiles/ProjectileController.h"

namespace Morvane::Template {

/// Falls onto its spawn point from a side that every client derives from its id, then explodes there and completes
/// `_completeDelay` seconds of game time later.
class MeteorProjectile final : public ProjectileController {
public:
    FIELDS(MeteorProjectile, _explosionEffectType, _flightDuration, _spawnOffsetX, _spawnOffsetY)

    void TriggerExplosion();

protected:
    void OnCreate() override;
    void OnSetup(glm::vec3 direction, const DamageInfo& damageInfo) override;
    void OnProjectileUpdate() override;
    void OnHit(Engine::Collider2D& collider) override { TriggerExplosion(); }

private:
    Engine::Task<> CompleteAfterAsync(float delay, int32_t generation);

    EEffectType _explosionEffectType = EEffectType::None;
    Engine::Ref<ProjectileCollisionHandler> _explosionCollisionHandler;
    float _flightDuration = 0.5f; // seconds of game time
    float _spawnOffsetX = 4.0f;
    float _spawnOffsetY = 6.0f;
    glm::vec3 _startPos { 0.0f };
    glm::vec3 _targetPos { 0.0f };
    float _elapsed = 0.0f;
    bool _arrived = false;
    bool _hasExploded = false;
};

} // namespace Morvane::Template
