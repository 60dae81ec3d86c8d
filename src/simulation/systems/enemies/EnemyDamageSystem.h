#pragma once

#include "lockstep/System.h"
#include "simulation/SimulationTypes.h"

struct EnemyComponent;

/// Applies the hits that the attacking slot's authority detected: health, damage totals, deaths and kill rewards,
/// the shortened wave after a boss kill and the clear when the last wave's boss dies.
class EnemyDamageSystem final : public Lockstep::System {
public:
    const char* Name() const override { return "EnemyDamageSystem"; }
    void Update(Frame& frame) override;

    /// attackerPlayerIndex is the zero-based attacking slot; attackerEntity may be null.
    static void ProcessDamage(Frame& frame, EntityHandle target, Fixed damage, bool isCritical,
        FixedVector2 hitPosition, int32_t attackerPlayerIndex, EntityHandle attackerEntity);
    static void TryReduceWaveTimeOnBossKill(Frame& frame, const EnemyComponent& killed);
    static void TryFinishLastBossWave(Frame& frame);
};
