#pragma once

#include "game/tables/SpecDataIntIndex.h"
#include "game/tables/SpecTable.h"
#include "game/tables/enums/EEnemyType.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Morvane::Template {

/// One row of SpecData_DungeonWaveSpawnRetake.
struct DungeonWaveSpawnRetakeData {
    FIELDS(DungeonWaveSpawnRetakeData, Idx, Stage, EnemyHp, EnemyIndex, EnemyType, EnemyDef, EnemySkill, SkyColor,
        CloudColor)

    int Idx = 0;
    int Stage = 0; // from 1
    int64_t EnemyHp = 0;
    int EnemyIndex = 0;
    EEnemyType EnemyType = EEnemyType::None;
    int EnemyDef = 0;
    std::vector<int> EnemySkill;
    std::string SkyColor; // HTML colour; empty or unparsable leaves the sky as it is
    std::string CloudColor;
};

/// The stages of the retake dungeon: one enemy each.
class SpecData_DungeonWaveSpawnRetake final : public SpecTable<DungeonWaveSpawnRetakeData> {
    SPEC_DATA(SpecData_DungeonWaveSpawnRetake)

    SpecRow<DungeonWaveSpawnRetakeData> GetSpawnData(int stage) const { return _byStage.Get(datas, stage); }
    /// The largest stage; 0 for an empty table.
    int GetMaxStage() const
    {
        int result = 0;
        for (const DungeonWaveSpawnRetakeData& row : datas)
            result = row.Stage > result ? row.Stage : result;
        return result;
    }

private:
    mutable SpecDataIntIndex<DungeonWaveSpawnRetakeData> _byStage { [](const DungeonWaveSpawnRetakeData& row) {
        return row.Stage;
    } };
};

} // namespace Morvane::Template
