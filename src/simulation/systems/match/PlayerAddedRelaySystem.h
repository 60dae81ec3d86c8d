/*
 * Declares a stateless relay that turns the player-added callback into a frame event with the
 * player's index.
 */
#pragma once

#include "lockstep/System.h"
#include "simulation/SimulationTypes.h"

/// Announces each joining player.
class PlayerAddedRelaySystem final : public Lockstep::System {
public:
    const char* Name() const override { return "PlayerAddedRelaySystem"; }
    void OnPlayerAdded(Frame& frame, int32_t player) override;
};
