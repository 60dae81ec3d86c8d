/*
 * Holds the spawn settings of the PvP waves and finds them by wave number. GetWaveSpawnData goes
 * through the _byWave index, while GetMaxWave scans every row on each call.
 */
#pragma once

#include "game/tables/SpecDataIntIndex.h"
#include "game/tables/SpecTable.h"
#include "game/tables/enums/EEnemyType.h"

#include <cstdint>
#include <vector>

namespace Morvane::Template {

/// One row of SpecData_PvPWaveSpawn.
struct PvPWaveSpawnData {
    FIELDS(PvPWaveSpawnData, Idx, Wave, EnemyHp, WaveTime, EnemyCount, EnemyIndex, EnemySpeed, EnemyType, waveStartGold,
        waveStartMagic, EnemyGold, MagicStone, EnemyDef, EnemySkill, Damage)

    int Idx = 0;
    int Wave = 0;
    // 64 bits wide, unlike the whole-number fields around it, so health may go past the
    // 2,147,483,647 limit of a 32-bit int.
    int64_t EnemyHp = 0;
    float WaveTime = 0.0f;
    int EnemyCount = 0;
    int EnemyIndex = 0;
    float EnemySpeed = 0.0f;
    EEnemyType EnemyType = EEnemyType::None;
    int waveStartGold = 0;
    int waveStartMagic = 0;
    int EnemyGold = 0;
    int MagicStone = 0;
    int EnemyDef = 0;
    std::vector<int> EnemySkill;
    int Damage = 0;
};

/// The PvP waves, the same on every lane.
class SpecData_PvPWaveSpawn final : public SpecTable<PvPWaveSpawnData> {
    SPEC_DATA(SpecData_PvPWaveSpawn)

    SpecRow<PvPWaveSpawnData> GetWaveSpawnData(int wave) const { return _byWave.Get(datas, wave); }
    /// The largest wave; 0 for an empty table.
    int GetMaxWave() const
    {
        // The rows need not be sorted, and the result is a wave number, not a row count: waves 2,
        // 5, 3 give 5.
        int result = 0;
        for (const PvPWaveSpawnData& row : datas)
            result = row.Wave > result ? row.Wave : result;
        return result;
    }

private:
    mutable SpecDataIntIndex<PvPWaveSpawnData> _byWave { [](const PvPWaveSpawnData& row) { return row.Wave; } };
};

} // namespace Morvane::Template
