#pragma once

#include "engine/base/CancellationSource.h"
#include "game/battle/projectiles/ProjectileController.h"

#include <optional>

namespace Morvane::Template {

/// A mine that stays where it was laid and goes off on the first enemy whose contact it handles: every later contact
/// is ignored, and it completes `_completeDelay` seconds of game time after going off.
class FireMineProjectile final : public ProjectileController {
public:
    FIELDS(FireMineProjectile)

protected:
    void OnSetup(glm::vec3 direction, const DamageInfo& damageInfo) override;
    void OnProjectileUpdate() override { }
    void OnHit(Engine::Collider2D& collider) override;
    void OnCompleted() override;

private:
    Engine::Task<> DelayedComplete(Engine::CancellationToken token);

    std::optional<Engine::CancellationSource> _mineCts;
};

} // namespace Morvane::Template
