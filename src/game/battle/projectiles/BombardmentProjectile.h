#pragma once

#include "game/battle/projectiles/ProjectileController.h"

namespace Morvane::Template {

/// A bomb of the bombardment: it lands where it is spawned and strikes once, on the client that fired it; then it
/// stands until its life time ends.
class BombardmentProjectile final : public ProjectileController {
public:
    FIELDS(BombardmentProjectile)

protected:
    void OnSetup(glm::vec3 direction, const DamageInfo& damageInfo) override;
    void OnProjectileUpdate() override { }

private:
    Engine::Task<bool> StrikeOnceAsync(int32_t generation) { return PulseAsync(generation); }
};

} // namespace Morvane::Template
