#pragma once

#include "lockstep/System.h"
#include "simulation/SimulationTypes.h"

class UnitSwapCommand;

/// Exchanges the cells of two units (heroes or captains) in one step.
class UnitSwapSystem final : public Lockstep::System {
public:
    /// 0.1 s of game time.
    static constexpr Fixed MoveCooldown = Fixed::FromRaw(6554);

    const char* Name() const override { return "UnitSwapSystem"; }
    void Update(Frame& frame) override;
    static void TryProcessSwap(Frame& frame, int32_t p, const UnitSwapCommand& command);
    static void ProcessSwap(Frame& frame, const UnitSwapCommand& command);
    static void ApplyHeroMoveCooldown(Frame& frame, EntityHandle entity);
    static void ApplyCaptainMoveCooldown(Frame& frame, EntityHandle entity);
};
