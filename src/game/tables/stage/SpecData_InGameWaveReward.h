#pragma once

#include "game/tables/SpecDataPairIndex.h"
#include "game/tables/SpecTable.h"
#include "game/tables/enums/EDifficultyLevel.h"

#include <vector>

namespace Morvane::Template {

/// One row of SpecData_InGameWaveReward.
struct InGameWaveRewardData {
    FIELDS(InGameWaveRewardData, Wave, Difficulty_Level, RewardIndex, RewardAmount)

    int Wave = 0;
    EDifficultyLevel Difficulty_Level = EDifficultyLevel::None;
    std::vector<int> RewardIndex;
    std::vector<int> RewardAmount; // parallel; entries beyond the shorter list are ignored
};

/// Rewards for waves cleared, paid at the end of a match.
class SpecData_InGameWaveReward final : public SpecTable<InGameWaveRewardData> {
    SPEC_DATA(SpecData_InGameWaveReward)

    SpecRow<InGameWaveRewardData> GetData(int wave, EDifficultyLevel difficulty) const
    {
        return _byWaveDifficulty.Get(datas, wave, difficulty);
    }
    /// A new list of the difficulty's rows, table order.
    std::vector<SpecRow<InGameWaveRewardData>> GetDatasByDifficulty(EDifficultyLevel difficulty) const
    {
        return datas.Where([&](const InGameWaveRewardData& row) { return row.Difficulty_Level == difficulty; });
    }

private:
    mutable SpecDataPairIndex<int, EDifficultyLevel, InGameWaveRewardData> _byWaveDifficulty {
        [](const InGameWaveRewardData& row) { return row.Wave; },
        [](const InGameWaveRewardData& row) { return row.Difficulty_Level; }
    };
};

} // namespace Morvane::Template
