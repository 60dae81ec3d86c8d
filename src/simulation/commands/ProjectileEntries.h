#pragma once

#include "simulation/SimulationTypes.h"

#include <vector>

/// A projectile announced by its authority.
struct ProjectileSpawnEntry {
    int32_t ProjectileId = 0;
    int32_t SkillIndex = 0;
    FixedVector2 SpawnPosition;
    FixedVector2 Direction;
    Fixed Speed;
};

struct ProjectileRedirectEntry {
    int32_t ProjectileId = 0;
    FixedVector2 Position;
    FixedVector2 Direction;
};

struct ProjectileDespawnEntry {
    int32_t ProjectileId = 0;
};

/// At most this many entries of each list travel in a batch.
inline constexpr int32_t MaxBatchEntries = 128;

/// The spawn, redirect and despawn lists of a batch, in that order.
void SerializeProjectileLists(Lockstep::BitStream& stream, int32_t& spawnCount,
    std::vector<ProjectileSpawnEntry>& spawns, int32_t& redirectCount, std::vector<ProjectileRedirectEntry>& redirects,
    int32_t& despawnCount, std::vector<ProjectileDespawnEntry>& despawns);
