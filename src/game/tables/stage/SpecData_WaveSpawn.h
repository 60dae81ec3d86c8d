#pragma once

#include "game/tables/SpecDataMaxIndex.h"
#include "game/tables/SpecDataPairIndex.h"
#include "game/tables/SpecTable.h"
#include "game/tables/enums/EDifficultyLevel.h"
#include "game/tables/enums/EEnemyType.h"

#include <cstdint>
#include <vector>

namespace Morvane::Template {

/// One row of SpecData_WaveSpawn.
struct WaveSpawnData {
    FIELDS(WaveSpawnData, Idx, Difficulty_Level, Wave, EnemyHp, WaveTime, SpawnTerm, EnemyIndex, RandomSpawn,
        EnemySpeed, EnemyType, IsUnique, waveStartGold, waveStartMagic, EnemyGold, MagicStone, EnemyDef, EnemySkill,
        Damage)

    int Idx = 0;
    EDifficultyLevel Difficulty_Level = EDifficultyLevel::None;
    int Wave = 0; // from 1
    int64_t EnemyHp = 0;
    float WaveTime = 0.0f; // seconds before the next wave starts
    float SpawnTerm = 0.0f; // seconds between two enemies
    std::vector<int> EnemyIndex; // first entry is the wave's enemy; the whole list is the random pool
    bool RandomSpawn = false;
    float EnemySpeed = 0.0f;
    EEnemyType EnemyType = EEnemyType::None;
    bool IsUnique = false; // a single enemy; no effect with RandomSpawn
    int waveStartGold = 0;
    int waveStartMagic = 0;
    int EnemyGold = 0; // coins per kill
    int MagicStone = 0; // stones per kill
    int EnemyDef = 0;
    std::vector<int> EnemySkill;
    int Damage = 0; // lives taken at the goal
};

/// The co-op waves of each difficulty, numbered from 1.
class SpecData_WaveSpawn final : public SpecTable<WaveSpawnData> {
    SPEC_DATA(SpecData_WaveSpawn)

    SpecRow<WaveSpawnData> GetWaveSpawnData(EDifficultyLevel difficulty, int wave) const
    {
        return _byDifficultyWave.Get(datas, difficulty, wave);
    }
    /// A new list of the difficulty's rows, table order.
    std::vector<SpecRow<WaveSpawnData>> GetWaveSpawnList(EDifficultyLevel difficulty) const
    {
        return datas.Where([&](const WaveSpawnData& row) { return row.Difficulty_Level == difficulty; });
    }
    /// The highest wave of the difficulty; 0 without rows.
    int GetMaxWave(EDifficultyLevel difficulty) const { return _maxWaveByDifficulty.Get(datas, difficulty); }

private:
    mutable SpecDataPairIndex<EDifficultyLevel, int, WaveSpawnData> _byDifficultyWave {
        [](const WaveSpawnData& row) { return row.Difficulty_Level; }, [](const WaveSpawnData& row) { return row.Wave; }
    };
    mutable SpecDataMaxIndex<EDifficultyLevel, WaveSpawnData> _maxWaveByDifficulty { [](const WaveSpawnData& row) {
                                                                                        return row.Difficulty_Level;
                                                                                    },
        [](const WaveSpawnData& row) { return row.Wave; }, 0 };
};

} // namespace Morvane::Template
