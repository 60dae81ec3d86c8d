#pragma once

#include "lockstep/System.h"
#include "simulation/SimulationTypes.h"

/// Counts the spell slots' timers down and casts each stack once per interval at the oldest enemy in its captain's
/// range. A slot's spells stand still while its captain's move pause runs and, during an element lock, unless they
/// are of the locked element.
class SpellCooldownSystem final : public Lockstep::System {
public:
    static constexpr int32_t SLOT_COUNT = 4;

    const char* Name() const override { return "SpellCooldownSystem"; }
    void Update(Frame& frame) override;

    static void TickCaptainMoveCooldowns(Frame& frame, Fixed scaledDt);
    static bool IsCaptainMoving(const Frame& frame, int32_t areaIndex);
    /// The oldest enemy in range of the slot's first captain (range plus the relic bonus), in PvP of its own lane
    /// only; null when there is no captain or no enemy in range.
    static EntityHandle FindOldestEnemyFromCaptain(const Frame& frame, int32_t areaIndex);
};
