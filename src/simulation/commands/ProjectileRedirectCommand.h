/*
 * Gives one projectile a new direction together with the position that goes with it.
 */
#pragma once

#include "simulation/SimulationTypes.h"

/// Turns a projectile.
class ProjectileRedirectCommand final : public Lockstep::CommandOf<ProjectileRedirectCommand, 25> {
public:
    static constexpr const char* CommandName = "ProjectileRedirectCommand";

    // The id ties this to the projectile announced earlier; neither speed nor skill is repeated.
    int32_t ProjectileId = 0;
    FixedVector2 Position;
    FixedVector2 Direction;

    void Serialize(Lockstep::BitStream& stream) override
    {
        stream.Serialize(ProjectileId);
        stream.Serialize(Position);
        stream.Serialize(Direction);
    }
};
