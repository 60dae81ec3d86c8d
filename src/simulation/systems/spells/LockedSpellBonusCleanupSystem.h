#pragma once

#include "lockstep/System.h"
#include "simulation/SimulationTypes.h"

struct HeroComponent;

/// Takes back the locked spell copies a hero granted when its HeroComponent is removed.
class LockedSpellBonusCleanupSystem final : public Lockstep::System {
public:
    const char* Name() const override { return "LockedSpellBonusCleanupSystem"; }
    void OnComponentRemoved(Frame& frame, EntityHandle entity, int32_t kind) override;
    /// The hero's component is still readable here.
    static void OnRemoved(Frame& frame, EntityHandle entity, HeroComponent& component);
};
