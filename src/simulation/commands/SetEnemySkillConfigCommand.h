/*
 * Sends a hold distance and a damage delay for one enemy.
 */
#pragma once

#include "simulation/SimulationTypes.h"

/// Tunes an enemy skill.
class SetEnemySkillConfigCommand final : public Lockstep::CommandOf<SetEnemySkillConfigCommand, 43> {
public:
    static constexpr const char* CommandName = "SetEnemySkillConfigCommand";

    EntityHandle Target;
    // Both settings are Fixed, so swapping this with DamageDelay in Serialize would compile and
    // exchange their meaning.
    Fixed HoldDistance;
    Fixed DamageDelay;

    void Serialize(Lockstep::BitStream& stream) override
    {
        stream.Serialize(Target);
        stream.Serialize(HoldDistance);
        stream.Serialize(DamageDelay);
    }
};
