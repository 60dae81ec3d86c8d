#pragma once

#include "engine/reflect/GlmTypes.h"
#include "game/battle/projectiles/ProjectileController.h"

#include <glm/vec2.hpp>
#include <vector>

namespace Morvane::Template {

/// The giant sword's blow: the farther a hit enemy stands from the blade, the less it takes, down to a floor. Every
/// hit works from the damage given at setup.
class GiantSwordProjectile final : public ProjectileController {
public:
    FIELDS(GiantSwordProjectile, _falloffRadius, _minDamageRate, _falloffCurve)

    /// The share of the damage at distance `distance`.
    float DamageRateAt(float distance) const;

protected:
    void OnSetup(glm::vec3 direction, const DamageInfo& damageInfo) override;
    void OnPreHit(Engine::Collider2D& collider) override;

private:
    float _falloffRadius = 2.0f; // world units
    float _minDamageRate = 0.0f;
    std::vector<glm::vec2> _falloffCurve; // keys (distance ÷ radius, share), linear between; none: 1 − t

    DamageInfo _baseDamageInfo;
    int64_t _baseDamage = 0;
};

} // namespace Morvane::Template
