#pragma once

#include "lockstep/System.h"
#include "simulation/SimulationTypes.h"

class SkillInteractionCommand;

/// Relays every skill interaction to all clients' presentations; the skills give the kinds their meaning.
class SkillInteractionSystem final : public Lockstep::System {
public:
    const char* Name() const override { return "SkillInteractionSystem"; }
    void Update(Frame& frame) override;
    static void Relay(Frame& frame, int32_t p, const SkillInteractionCommand& interaction);
};
