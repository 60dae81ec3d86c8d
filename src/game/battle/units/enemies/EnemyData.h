#pragma once

#include <cstdint>

namespace Morvane::Template {

struct WaveSpawnData;

/// What an enemy view keeps of its design row. A value record.
struct EnemyData {
    int32_t EnemyIndex = 0;
    int64_t EnemyHp = 0;
    int32_t EnemyGold = 0;
    float SpawnTerm = 0; // seconds

    EnemyData() = default;
    EnemyData(int32_t enemyIndex, int64_t enemyHp, int32_t enemyGold, float spawnTerm)
        : EnemyIndex(enemyIndex)
        , EnemyHp(enemyHp)
        , EnemyGold(enemyGold)
        , SpawnTerm(spawnTerm)
    {
    }
    /// From a wave row: its first enemy (0 without one), HP, coins and spawn term.
    explicit EnemyData(const WaveSpawnData& row);
};

} // namespace Morvane::Template
