#pragma once

#include "game/battle/projectiles/ProjectileController.h"

namespace Morvane::Template {

/// A whirlwind that stays on its owner: each frame it takes the owner's x and y. It is never turned.
class WhirlwindProjectile final : public ProjectileController {
public:
    FIELDS(WhirlwindProjectile)

protected:
    void OnSetup(glm::vec3 direction, const DamageInfo& damageInfo) override;
    void OnProjectileUpdate() override { FollowOwner(); }

private:
    void FollowOwner();

    Engine::Ref<Engine::Node> _ownerTransform;
};

} // namespace Morvane::Template
