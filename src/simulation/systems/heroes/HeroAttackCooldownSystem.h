#pragma once

#include "lockstep/System.h"
#include "simulation/SimulationTypes.h"

struct HeroAttackComponent;

/// Counts heroes' attack timers down and attacks, at most once per tick, the pentagram's shaman, the hero's focus
/// or the oldest enemy in range. A cooldown without a target is spent all the same.
class HeroAttackCooldownSystem final : public Lockstep::System {
public:
    static constexpr int32_t LOCK_SLOT_COUNT = 4;

    const char* Name() const override { return "HeroAttackCooldownSystem"; }
    void Update(Frame& frame) override;
    /// Keeps a live focus even out of range; otherwise the highest-health enemy in range becomes the focus.
    static EntityHandle ResolveFocusTarget(
        const Frame& frame, HeroAttackComponent& attack, FixedVector2 origin, int32_t laneFilter);
};
