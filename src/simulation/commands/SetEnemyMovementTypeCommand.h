/*
 * Sends an enemy's handle and the kind of movement it is to take up.
 */
#pragma once

#include "simulation/SimulationTypes.h"

/// Changes how an enemy walks.
class SetEnemyMovementTypeCommand final : public Lockstep::CommandOf<SetEnemyMovementTypeCommand, 42> {
public:
    static constexpr const char* CommandName = "SetEnemyMovementTypeCommand";

    EntityHandle Target;
    // Travels as a plain byte, so nothing here limits it to particular movement kinds.
    uint8_t MovementType = 0;

    void Serialize(Lockstep::BitStream& stream) override
    {
        stream.Serialize(Target);
        stream.Serialize(MovementType);
    }
};
