/*
 * Passes on an action on a hero's skill as a kind plus one integer.
 */
#pragma once

#include "simulation/SimulationTypes.h"

/// Relays a skill interaction.
class SkillInteractionCommand final : public Lockstep::CommandOf<SkillInteractionCommand, 29> {
public:
    static constexpr const char* CommandName = "SkillInteractionCommand";

    EntityHandle HeroEntity;
    int32_t SkillIndex = 0;
    int32_t ActionKind = 0;
    // The single integer serves all action kinds, so its meaning has to be read together with
    // ActionKind.
    int32_t IntPayload = 0;

    void Serialize(Lockstep::BitStream& stream) override
    {
        stream.Serialize(HeroEntity);
        stream.Serialize(SkillIndex);
        stream.Serialize(ActionKind);
        stream.Serialize(IntPayload);
    }
};
