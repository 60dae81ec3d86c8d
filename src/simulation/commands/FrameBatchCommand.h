#pragma once

#include "simulation/commands/ProjectileEntries.h"

#include <memory>
#include <vector>

/// One client's reports and actions of one tick: hits, debuffs and projectile reports detected by its
/// presentation, and up to 16 unit operations, each a command that has a unit-op tag. The engine delivers one
/// command per player and tick, so a client with several actions in a tick sends them in one batch.
class FrameBatchCommand final : public Lockstep::CommandOf<FrameBatchCommand, 3> {
public:
    static constexpr const char* CommandName = "FrameBatchCommand";
    static constexpr int32_t MAX_ENTRY_COUNT = 128;
    static constexpr int32_t MAX_UNIT_OP_COUNT = 16;

    struct DamageEntry {
        EntityHandle Target;
        Fixed Damage;
        bool IsCritical = false;
        FixedVector2 HitPosition;
        int32_t AttackerPlayerIndex = -1; // zero-based attacker slot; negative = the sender
        EntityHandle AttackerEntity;
    };
    struct DebuffEntry {
        EntityHandle Target;
        uint8_t DebuffType = 0;
        Fixed Duration;
        Fixed Value0;
        Fixed Value1;
        int32_t Stack = 0;
        int32_t MaxStack = 0;
    };

    int32_t DamageCount = 0;
    std::vector<DamageEntry> Damages;
    int32_t DebuffCount = 0;
    std::vector<DebuffEntry> Debuffs;
    int32_t SpawnCount = 0;
    std::vector<ProjectileSpawnEntry> Spawns;
    int32_t RedirectCount = 0;
    std::vector<ProjectileRedirectEntry> Redirects;
    int32_t DespawnCount = 0;
    std::vector<ProjectileDespawnEntry> Despawns;
    int32_t UnitOpCount = 0;
    std::vector<std::unique_ptr<Lockstep::Command>> UnitOps;

    /// The tag of a command inside a batch; 0 for none or a type that may not travel in a batch.
    static int32_t GetUnitOpTag(const Lockstep::Command* op);
    /// A fresh command of the tagged type; nothing for tags outside 1..40.
    static std::unique_ptr<Lockstep::Command> CreateUnitOp(int32_t tag);
    /// Keeps `existing` when its tag is `tag`, else a fresh one; nothing for an unknown tag.
    static std::unique_ptr<Lockstep::Command> EnsureUnitOp(std::unique_ptr<Lockstep::Command> existing, int32_t tag);

    /// Reading clamps each entry count to 0..128 and the unit-op count to 0..16. An unknown tag is a version mismatch
    /// between clients: the stream fails and the whole batch is dropped, alike on every client.
    void Serialize(Lockstep::BitStream& stream) override;
};
