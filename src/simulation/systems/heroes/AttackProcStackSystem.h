#pragma once

#include "lockstep/System.h"
#include "simulation/SimulationTypes.h"

class SkillInteractionCommand;

/// The skill interaction kind that sets a hero's attack-proc stack.
struct AttackProcStackActions {
    static constexpr int32_t Gain = 105;
    static constexpr bool IsAttackProcStack(int32_t actionKind) { return actionKind == Gain; }
};

/// Raises a hero's attack-proc stack to the total its skill reports; lower or repeated totals change nothing.
class AttackProcStackSystem final : public Lockstep::System {
public:
    const char* Name() const override { return "AttackProcStackSystem"; }
    void Update(Frame& frame) override;
    static void Apply(Frame& frame, int32_t p, const SkillInteractionCommand& interaction);
};
