#pragma once

#include "lockstep/System.h"
#include "simulation/SimulationTypes.h"

struct HeroComponent;

/// Removes a hero's self zones when its HeroComponent is removed.
class SodaSelfZoneCleanupSystem final : public Lockstep::System {
public:
    const char* Name() const override { return "SodaSelfZoneCleanupSystem"; }
    void OnComponentRemoved(Frame& frame, EntityHandle entity, int32_t kind) override;
    static void OnRemoved(Frame& frame, EntityHandle entity, const HeroComponent& component);
};
