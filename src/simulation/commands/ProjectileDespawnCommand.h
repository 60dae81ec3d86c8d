/*
 * Ends one projectile by its id, the same single field that a ProjectileDespawnEntry holds in a
 * batch.
 */
#pragma once

#include "simulation/SimulationTypes.h"

/// Ends a projectile.
class ProjectileDespawnCommand final : public Lockstep::CommandOf<ProjectileDespawnCommand, 24> {
public:
    static constexpr const char* CommandName = "ProjectileDespawnCommand";

    int32_t ProjectileId = 0;

    void Serialize(Lockstep::BitStream& stream) override { stream.Serialize(ProjectileId); }
};
