#pragma once

#include "game/battle/projectiles/HeroHitCountReporter.h"
#include "game/battle/projectiles/ProjectileController.h"

namespace Morvane::Template {

/// Flies as the base does without turning to its heading, and counts its local hits.
class TornadoProjectile final : public ProjectileController {
public:
    FIELDS(TornadoProjectile)

    int64_t HitCount() const noexcept { return _airborneHitCount; }
    /// Hands the local hits counted so far to the stage report, once, and starts the count over.
    void ReportHitCount() { HeroHitCountReporter::Report(GetDamageInfo(), _airborneHitCount); }

protected:
    void OnSetup(glm::vec3 direction, const DamageInfo& damageInfo) override { _airborneHitCount = 0; }
    void OnHit(Engine::Collider2D& collider) override
    {
        if (IsLocal())
            ++_airborneHitCount;
    }
    void OnCompleted() override { ReportHitCount(); }

private:
    int64_t _airborneHitCount = 0;
};

} // namespace Morvane::Template
