/*
 * Places the projectile on its owner at setup and again on each update, so it is in position
 * before the first update runs.
 */
#include "game/battle/projectiles/WhirlwindProjectile.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/units/common/IUnit.h"

namespace Morvane::Template {

REGISTER_COMPONENT(WhirlwindProjectile);

void WhirlwindProjectile::OnSetup(glm::vec3, const DamageInfo& damageInfo)
{
    _ownerTransform = damageInfo.Owner ? damageInfo.Owner->GetTransform() : Engine::Ref<Engine::Node>();
    FollowOwner();
}

void WhirlwindProjectile::FollowOwner()
{
    if (!_ownerTransform)
        return;
    Engine::Node& node = GetNode();
    const glm::vec3 owner = _ownerTransform->Position();
    // Keeps the projectile's own z, so following does not change its depth.
    node.SetPosition({ owner.x, owner.y, node.Position().z });
}

} // namespace Morvane::Template
