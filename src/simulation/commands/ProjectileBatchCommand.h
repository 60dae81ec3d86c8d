/*
 * Bundles projectile spawns, redirects and despawns into one command instead of one command for
 * each.
 */
#pragma once

#include "simulation/SimulationTypes.h"
#include "simulation/commands/ProjectileEntries.h"

#include <vector>

/// Many projectile reports.
class ProjectileBatchCommand final : public Lockstep::CommandOf<ProjectileBatchCommand, 26> {
public:
    static constexpr const char* CommandName = "ProjectileBatchCommand";

    int32_t SpawnCount = 0;
    std::vector<ProjectileSpawnEntry> Spawns;
    int32_t RedirectCount = 0;
    std::vector<ProjectileRedirectEntry> Redirects;
    int32_t DespawnCount = 0;
    std::vector<ProjectileDespawnEntry> Despawns;

    void Serialize(Lockstep::BitStream& stream) override
    {
        // Shares the layout code in ProjectileEntries.cpp. The limit of 128 applies to each list
        // separately, so a batch holds up to 384 entries.
        SerializeProjectileLists(stream, SpawnCount, Spawns, RedirectCount, Redirects, DespawnCount, Despawns);
    }
};
