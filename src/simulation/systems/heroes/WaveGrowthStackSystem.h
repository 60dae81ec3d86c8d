#pragma once

#include "lockstep/System.h"
#include "simulation/SimulationTypes.h"

class SkillInteractionCommand;

/// Skill interaction kinds that set a hero's wave-growth stack.
struct WaveGrowthStackActions {
    static constexpr int32_t InheritMerge = 103;
    static constexpr int32_t Gain = 104;
    static constexpr bool IsWaveGrowth(int32_t actionKind) { return actionKind == InheritMerge || actionKind == Gain; }
};

/// Raises a hero's wave-growth stack to the total its skill reports; lower or repeated totals change nothing.
class WaveGrowthStackSystem final : public Lockstep::System {
public:
    const char* Name() const override { return "WaveGrowthStackSystem"; }
    void Update(Frame& frame) override;
    static void Apply(Frame& frame, int32_t p, const SkillInteractionCommand& interaction);
};
