/*
 * Announces one projectile with its id, skill, starting point, direction and speed.
 */
#pragma once

#include "simulation/SimulationTypes.h"

/// Announces a projectile.
class ProjectileSpawnCommand final : public Lockstep::CommandOf<ProjectileSpawnCommand, 23> {
public:
    static constexpr const char* CommandName = "ProjectileSpawnCommand";

    // Redirect and despawn commands refer to the projectile by this id, so it has to tell apart
    // the projectiles in flight.
    int32_t ProjectileId = 0;
    int32_t SkillIndex = 0;
    FixedVector2 SpawnPosition;
    FixedVector2 Direction;
    Fixed Speed;

    void Serialize(Lockstep::BitStream& stream) override
    {
        stream.Serialize(ProjectileId);
        stream.Serialize(SkillIndex);
        stream.Serialize(SpawnPosition);
        stream.Serialize(Direction);
        stream.Serialize(Speed);
    }
};
