/*
 * Scales each hit by the distance from the sword to the centre of the struck collider. Setup keeps
 * a copy of the damage info, and OnPreHit rebuilds the current damage from it, so one hit's
 * falloff does not carry into the next. The share comes from a keyed curve or a straight line.
 */
#include "game/battle/projectiles/GiantSwordProjectile.h"

#include "engine/base/Rounding.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace Morvane::Template {

REGISTER_COMPONENT(GiantSwordProjectile);

namespace {

// Needs at least one key, sorted by rising x; outside the keys the end values hold. Keys (0, 1)
// and (1, 0.5) give 0.75 at t = 0.5.
float Sample(const std::vector<glm::vec2>& keys, float t)
{
    if (t <= keys.front().x)
        return keys.front().y;
    for (size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].x) {
            const glm::vec2 a = keys[i - 1];
            const glm::vec2 b = keys[i];
            return b.x > a.x ? a.y + (b.y - a.y) * (t - a.x) / (b.x - a.x) : b.y;
        }
    return keys.back().y;
}

} // namespace

void GiantSwordProjectile::OnSetup(glm::vec3 direction, const DamageInfo& damageInfo)
{
    ProjectileController::OnSetup(direction, damageInfo);
    _baseDamageInfo = damageInfo;
    _baseDamage = damageInfo.Damage;
}

float GiantSwordProjectile::DamageRateAt(float distance) const
{
    // Without a positive radius every hit counts as the far edge. With radius 2 and no curve, a
    // hit 0.5 away keeps a share of 0.75.
    const float t = _falloffRadius > 0.0f ? std::clamp(distance / _falloffRadius, 0.0f, 1.0f) : 1.0f;
    const float rate = _falloffCurve.empty() ? 1.0f - t : Sample(_falloffCurve, t);
    return std::max(rate, _minDamageRate);
}

void GiantSwordProjectile::OnPreHit(Engine::Collider2D& collider)
{
    const glm::vec3 centre(collider.BoundsCenter(), collider.GetNode().Position().z);
    const float distance = glm::distance(GetNode().Position(), centre);
    DamageInfo damage = _baseDamageInfo;
    damage.Damage = Engine::TruncateToInt<int64_t>(static_cast<float>(_baseDamage) * DamageRateAt(distance));
    SetDamageInfo(damage);
}

} // namespace Morvane::Template
