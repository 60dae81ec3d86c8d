/*
 * Carries a single hit with its target, damage, critical flag and position, in the field order
 * that DamageEnemyBatchCommand repeats for each entry.
 */
#pragma once

#include "simulation/SimulationTypes.h"

/// One hit on an enemy.
class DamageEnemyCommand final : public Lockstep::CommandOf<DamageEnemyCommand, 4> {
public:
    static constexpr const char* CommandName = "DamageEnemyCommand";

    EntityHandle Target;
    Fixed Damage;
    bool IsCritical = false;
    FixedVector2 HitPosition;

    void Serialize(Lockstep::BitStream& stream) override
    {
        stream.Serialize(Target);
        stream.Serialize(Damage);
        stream.Serialize(IsCritical);
        stream.Serialize(HitPosition);
    }
};
