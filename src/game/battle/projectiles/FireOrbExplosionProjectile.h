#pragma once

#include "engine/base/Task.h"
#include "game/battle/projectiles/ProjectileController.h"

#include <cstdint>
#include <vector>

namespace Engine {
class ParticleEmitter;
}

namespace Morvane::Template {

/// A blast that goes off where it lands, once, with a bonus against healthy enemies: one whose HP share is at least
/// values[0] takes values[1] times more (an HP that cannot be read counts as full). It lands at its spawn point plus
/// its setup direction, stays on for `_explodeReleaseDelay` game seconds and lingers until `_visualLingerDuration`.
class FireOrbExplosionProjectile final : public ProjectileController {
public:
    FIELDS(FireOrbExplosionProjectile, _explodeReleaseDelay, _visualLingerDuration)

protected:
    void OnSetup(glm::vec3 direction, const DamageInfo& damageInfo) override;
    void OnProjectileUpdate() override { }
    void OnPreHit(Engine::Collider2D& collider) override;

private:
    void PlayVisualParticles();
    void TriggerExplosion();
    Engine::Task<> ExplodeSequenceAsync(int32_t generation);
    float GetTargetHpRate(Engine::Collider2D& collider) const;

    float _explodeReleaseDelay = 0.1f;
    float _visualLingerDuration = 1.5f;
    int64_t _baseDamage = 0;
    std::vector<Engine::Ref<Engine::ParticleEmitter>> _particles; // found at the first flight, inactive ones too
    bool _particlesCached = false;
};

} // namespace Morvane::Template
