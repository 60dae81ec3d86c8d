/*
 * Counts the hits of a local ink shot from setup on, hands the count to the stage report on
 * completion, and spawns the arrival effect where the lob comes down.
 */
#include "game/battle/projectiles/InkCannonProjectile.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/core/channels/EffectEventChannel.h"

namespace Morvane::Template {

REGISTER_COMPONENT(InkCannonProjectile);

void InkCannonProjectile::OnSetup(glm::vec3 direction, const DamageInfo& damageInfo)
{
    ProjectileController::OnSetup(direction, damageInfo);
    _inkHitCount = 0;
}

void InkCannonProjectile::OnHit(Engine::Collider2D& collider)
{
    // A copy of the shot that is not local keeps its count at 0.
    if (IsLocal())
        ++_inkHitCount;
}

void InkCannonProjectile::OnCompleted()
{
    ReportHitCount();
}

void InkCannonProjectile::OnBezierArrived()
{
    if (_arrivalEffectType != EEffectType::None && EffectChannel())
        EffectChannel()->SpawnEffect(_arrivalEffectType, GetNode().Position(), {});
}

} // namespace Morvane::Template
