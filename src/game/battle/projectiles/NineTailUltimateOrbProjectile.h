#pragma once

#include "game/battle/projectiles/BurstOrbProjectile.h"

namespace Morvane::Template {

/// The merged nine-tail's thrown orb: besides its damage and debuff, every enemy it hits on the authority's copy has
/// its defence lowered by the request's first value for the second value's seconds (nothing when either is 0 or less).
class NineTailUltimateOrbProjectile final : public BurstOrbProjectile {
public:
    FIELDS(NineTailUltimateOrbProjectile)

    static constexpr size_t ValueIndexAmount = 0; // the defence reduction
    static constexpr size_t ValueIndexDuration = 1; // its seconds

    static DebuffInfo CreateDefenseDownDebuff(float amount, float duration)
    {
        return DebuffInfo::Single(EDebuffType::DefenseDownTimed, duration, amount);
    }

protected:
    void OnHit(Engine::Collider2D& collider) override;
};

} // namespace Morvane::Template
