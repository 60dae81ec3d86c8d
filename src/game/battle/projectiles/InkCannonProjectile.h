#pragma once

#include "game/battle/projectiles/HeroHitCountReporter.h"
#include "game/battle/projectiles/ProjectileController.h"

namespace Morvane::Template {

/// A lob that spawns an effect where it lands, and counts its local hits.
class InkCannonProjectile final : public ProjectileController {
public:
    FIELDS(InkCannonProjectile, _arrivalEffectType)

    int64_t HitCount() const noexcept { return _inkHitCount; }
    /// Hands the local hits counted so far to the stage report, once, and starts the count over.
    void ReportHitCount() { HeroHitCountReporter::Report(GetDamageInfo(), _inkHitCount); }

protected:
    void OnSetup(glm::vec3 direction, const DamageInfo& damageInfo) override;
    void OnHit(Engine::Collider2D& collider) override;
    void OnBezierArrived() override;
    void OnCompleted() override;

private:
    EEffectType _arrivalEffectType = EEffectType::None;
    int64_t _inkHitCount = 0;
};

} // namespace Morvane::Template
