#pragma once

#include "game/tables/SpecDataIndex.h"
#include "game/tables/SpecDataIntIndex.h"
#include "game/tables/SpecTable.h"
#include "game/tables/enums/EDifficultyLevel.h"
#include "game/tables/enums/EStatType.h"

#include <string>
#include <vector>

namespace Morvane::Template {

/// One row of SpecData_Stage.
struct StageData {
    FIELDS(StageData, Idx, Difficulty_Level, MapKey, Life, StatType, Value, StageDesc)

    int Idx = 0;
    EDifficultyLevel Difficulty_Level = EDifficultyLevel::None;
    std::string MapKey;
    int Life = 0; // 0 or less selects 10
    std::vector<EStatType> StatType; // handicaps of the difficulty
    std::vector<float> Value; // parallel to StatType
    std::string StageDesc;
};

/// One row per co-op difficulty: map, lives and stat handicaps.
class SpecData_Stage final : public SpecTable<StageData> {
    SPEC_DATA(SpecData_Stage)

    static constexpr int DefaultLife = 10;

    SpecRow<StageData> GetStageData(int idx) const { return _byIdx.Get(datas, idx); }
    SpecRow<StageData> GetStageByDifficulty(EDifficultyLevel difficulty) const
    {
        return _byDifficulty.Get(datas, difficulty);
    }
    int GetLifeByDifficulty(EDifficultyLevel difficulty) const
    {
        const SpecRow<StageData> row = GetStageByDifficulty(difficulty);
        return row && row->Life >= 1 ? row->Life : DefaultLife;
    }
    /// The sum of the values paired with the stat, up to the shorter list; a stat listed twice counts twice.
    float GetStatDebuffValue(EDifficultyLevel difficulty, EStatType stat) const
    {
        const SpecRow<StageData> row = GetStageByDifficulty(difficulty);
        if (!row)
            return 0.0f;
        float sum = 0.0f;
        const size_t count = row->StatType.size() < row->Value.size() ? row->StatType.size() : row->Value.size();
        for (size_t i = 0; i < count; ++i)
            if (row->StatType[i] == stat)
                sum += row->Value[i];
        return sum;
    }

private:
    mutable SpecDataIntIndex<StageData> _byIdx { [](const StageData& row) { return row.Idx; } };
    mutable SpecDataIndex<EDifficultyLevel, StageData> _byDifficulty { [](const StageData& row) {
        return row.Difficulty_Level;
    } };
};

} // namespace Morvane::Template
