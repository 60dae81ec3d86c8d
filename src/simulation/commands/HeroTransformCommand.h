/*
 * Asks for one hero to be exchanged for another and carries the new hero's starting combat values.
 */
#pragma once

#include "simulation/SimulationTypes.h"

/// Replaces a hero; PlayerIndex is one-based.
class HeroTransformCommand final : public Lockstep::CommandOf<HeroTransformCommand, 12> {
public:
    static constexpr const char* CommandName = "HeroTransformCommand";

    // The old hero is named by its entity handle but the new one by index; HeroTransformedEvent
    // later reports the handles of both.
    EntityHandle OldHeroEntity;
    int32_t NewHeroIndex = 0;
    // Starts at 0, which names no player in one-based numbering.
    int32_t PlayerIndex = 0;
    int32_t DefaultSkillIndex = 0;
    Fixed Cooldown;
    Fixed AttackSpeedRate;
    Fixed AttackRange;

    void Serialize(Lockstep::BitStream& stream) override
    {
        stream.Serialize(OldHeroEntity);
        stream.Serialize(NewHeroIndex);
        stream.Serialize(PlayerIndex);
        stream.Serialize(DefaultSkillIndex);
        stream.Serialize(Cooldown);
        stream.Serialize(AttackSpeedRate);
        stream.Serialize(AttackRange);
    }
};
