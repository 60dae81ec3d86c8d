#pragma once

#include "engine/physics/Collider2D.h"
#include "game/battle/projectiles/IFlameOrbInitializable.h"
#include "game/battle/projectiles/ProjectileController.h"

#include <cstdint>
#include <vector>

namespace Morvane::Template {

/// An orb circling its owner at a fixed radius; an enemy that stays inside is damaged again every `_hitCooldown`
/// seconds of game time, damage only. It lives until its skill completes it, or for values[0] seconds when given.
/// Its collider sits on the orb's own node, so that it hears the contacts that stay.
class FlameOrbProjectile final : public ProjectileController,
                                 public IFlameOrbInitializable,
                                 public Engine::ITriggerHandler2D {
public:
    FIELDS(FlameOrbProjectile, _radius, _angularSpeed, _hitCooldown, _restayTargetLayer)

    void SetPhaseAngle(float degrees) override;
    /// The layers of the colliders it damages again while they stay inside.
    Engine::LayerMask RestayTargetLayer() const noexcept { return _restayTargetLayer; }
    /// Degrees in [0, 360).
    static float NormalizeAngle(float degrees);

protected:
    void OnSetup(glm::vec3 direction, const DamageInfo& damageInfo) override;
    void OnProjectileUpdate() override;
    void OnHit(Engine::Collider2D& collider) override;
    void OnCompleted() override;
    void OnTriggerStay2D(Engine::Collider2D& other) override;

private:
    /// A collider damaged within the last `_hitCooldown` seconds of game time, and when.
    struct LastHit {
        int64_t collider; // its instance id
        float time;
    };

    void ApplyOrbitPosition();
    /// Whether `collider` was damaged less than `_hitCooldown` ago.
    bool CoolingDown(int64_t collider) const;
    void RecordHit(int64_t collider);

    float _radius = 1.5f;
    float _angularSpeed = 180.0f; // degrees a second of game time
    float _hitCooldown = 0.4f; // seconds of game time; 0 or less: no re-damage
    Engine::LayerMask _restayTargetLayer {};
    Engine::Ref<Engine::Node> _ownerTransform;
    float _angle = 0.0f;
    float _gameTime = 0.0f;
    // The colliders damaged within the last cooldown: one damaged longer ago counts as one never damaged, and its entry
    // gives way to the next one recorded. A ring touches a few enemies at a time, so a look-up is a short scan, and a
    // contact that stays allocates nothing once the list has room.
    std::vector<LastHit> _lastHitTimes;
};

} // namespace Morvane::Template
