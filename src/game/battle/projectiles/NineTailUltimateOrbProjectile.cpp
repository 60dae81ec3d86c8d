/*
 * Lowers the defence of the enemy a local shot hits, with amount and duration taken from the
 * request's values.
 */
#include "game/battle/projectiles/NineTailUltimateOrbProjectile.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/battle/projectiles/ProjectileDebuffHelper.h"

namespace Morvane::Template {

REGISTER_COMPONENT(NineTailUltimateOrbProjectile);

void NineTailUltimateOrbProjectile::OnHit(Engine::Collider2D& collider)
{
    if (!IsLocal())
        return;
    const float amount = ValueAt(ValueIndexAmount);
    const float seconds = ValueAt(ValueIndexDuration);
    if (amount <= 0.0f || seconds <= 0.0f)
        return;
    // During a hit, ResolveHitEnemy returns the enemy the base has already resolved for it.
    ProjectileDebuffHelper::TryApplyDebuff(
        ResolveHitEnemy(collider), GetDamageInfo(), CreateDefenseDownDebuff(amount, seconds));
}

} // namespace Morvane::Template
