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

/// At most this many entries of each list are read from a batch.
inline constexpr int32_t MaxBatchEntries = 128;

/// Reads or writes a count and that many entries; a read count is clamped to 0..128 and the list grows to fit it,
/// reusing what it held.
template <typename Entry, typename Fn>
void SerializeEntryList(Lockstep::BitStream& stream, int32_t& count, std::vector<Entry>& entries, Fn&& fields)
{
    stream.SerializeCount(count, MaxBatchEntries);
    if (stream.IsReading() && entries.size() < size_t(count))
        entries.resize(size_t(count));
    for (int32_t i = 0; i < count; ++i)
        fields(entries[size_t(i)]);
}

void SerializeProjectileLists(Lockstep::BitStream& stream, int32_t& spawnCount,
    std::vector<ProjectileSpawnEntry>& spawns, int32_t& redirectCount, std::vector<ProjectileRedirectEntry>& redirects,
    int32_t& despawnCount, std::vector<ProjectileDespawnEntry>& despawns);
