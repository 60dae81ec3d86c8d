/*
 * Bundles several hits into one command, each entry laid out like a DamageEnemyCommand.
 */
#pragma once

#include "simulation/SimulationTypes.h"

#include <vector>

/// Up to 128 hits on enemies.
class DamageEnemyBatchCommand final : public Lockstep::CommandOf<DamageEnemyBatchCommand, 5> {
public:
    static constexpr const char* CommandName = "DamageEnemyBatchCommand";

    static constexpr int32_t MaxCount = 128;
    struct Entry {
        EntityHandle Target;
        Fixed Damage;
        bool IsCritical = false;
        FixedVector2 HitPosition;
    };
    // Passed to SerializeList beside the vector, so whoever fills Entries sets this too.
    int32_t Count = 0;
    std::vector<Entry> Entries;

    void Serialize(Lockstep::BitStream& stream) override
    {
        // The callback handles one entry in either direction, and MaxCount is the bound given for
        // the list.
        stream.SerializeList(Count, Entries, MaxCount, [&](Entry& e) {
            stream.Serialize(e.Target);
            stream.Serialize(e.Damage);
            stream.Serialize(e.IsCritical);
            stream.Serialize(e.HitPosition);
        });
    }
};
