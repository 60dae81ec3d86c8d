#include "simulation/commands/ProjectileEntries.h"

void SerializeProjectileLists(Lockstep::BitStream& stream, int32_t& spawnCount,
    std::vector<ProjectileSpawnEntry>& spawns, int32_t& redirectCount, std::vector<ProjectileRedirectEntry>& redirects,
    int32_t& despawnCount, std::vector<ProjectileDespawnEntry>& despawns)
{
    SerializeEntryList(stream, spawnCount, spawns, [&](ProjectileSpawnEntry& e) {
        stream.Serialize(e.ProjectileId);
        stream.Serialize(e.SkillIndex);
        stream.Serialize(e.SpawnPosition);
        stream.Serialize(e.Direction);
        stream.Serialize(e.Speed);
    });
    SerializeEntryList(stream, redirectCount, redirects, [&](ProjectileRedirectEntry& e) {
        stream.Serialize(e.ProjectileId);
        stream.Serialize(e.Position);
        stream.Serialize(e.Direction);
    });
    SerializeEntryList(
        stream, despawnCount, despawns, [&](ProjectileDespawnEntry& e) { stream.Serialize(e.ProjectileId); });
}
