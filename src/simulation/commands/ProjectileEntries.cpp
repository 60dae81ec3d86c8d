/*
 * Streams the three lists of a projectile batch one after another, each with its own count and the
 * shared limit MaxBatchEntries.
 */
#include "simulation/commands/ProjectileEntries.h"

void SerializeProjectileLists(Lockstep::BitStream& stream, int32_t& spawnCount,
    std::vector<ProjectileSpawnEntry>& spawns, int32_t& redirectCount, std::vector<ProjectileRedirectEntry>& redirects,
    int32_t& despawnCount, std::vector<ProjectileDespawnEntry>& despawns)
{
    // The fields go in the same order as in ProjectileSpawnCommand.
    stream.SerializeList(spawnCount, spawns, MaxBatchEntries, [&](ProjectileSpawnEntry& e) {
        stream.Serialize(e.ProjectileId);
        stream.Serialize(e.SkillIndex);
        stream.Serialize(e.SpawnPosition);
        stream.Serialize(e.Direction);
        stream.Serialize(e.Speed);
    });
    // Carries a position as well as a direction, but no speed or skill.
    stream.SerializeList(redirectCount, redirects, MaxBatchEntries, [&](ProjectileRedirectEntry& e) {
        stream.Serialize(e.ProjectileId);
        stream.Serialize(e.Position);
        stream.Serialize(e.Direction);
    });
    // Comes last, after the spawns, so one batch can list the same id in both.
    stream.SerializeList(
        despawnCount, despawns, MaxBatchEntries, [&](ProjectileDespawnEntry& e) { stream.Serialize(e.ProjectileId); });
}
