#pragma once

#include "game/tables/SpecDataIntIndex.h"
#include "game/tables/SpecDataPairIndex.h"
#include "game/tables/SpecTable.h"
#include "game/tables/enums/EDifficultyLevel.h"

#include <vector>

namespace Morvane::Template {

/// One row of SpecData_LobbyWaveReward.
struct LobbyWaveRewardData {
    FIELDS(LobbyWaveRewardData, LobbyRewardIdx, Difficulty_Level, Wave, Free_ItemIdx, Free_Amount)

    int LobbyRewardIdx = 0;
    EDifficultyLevel Difficulty_Level = EDifficultyLevel::None;
    int Wave = 0; // best wave that must have been reached
    int Free_ItemIdx = 0;
    int Free_Amount = 0;
};

/// Rewards for the best wave reached, claimed in the lobby in order of Wave.
class SpecData_LobbyWaveReward final : public SpecTable<LobbyWaveRewardData> {
    SPEC_DATA(SpecData_LobbyWaveReward)

    SpecRow<LobbyWaveRewardData> GetData(int lobbyRewardIdx) const { return _byRewardIdx.Get(datas, lobbyRewardIdx); }
    SpecRow<LobbyWaveRewardData> GetData(int wave, EDifficultyLevel difficulty) const
    {
        return _byWaveDifficulty.Get(datas, wave, difficulty);
    }
    /// A new list of the difficulty's rows, table order.
    std::vector<SpecRow<LobbyWaveRewardData>> GetDatasByDifficulty(EDifficultyLevel difficulty) const
    {
        return datas.Where([&](const LobbyWaveRewardData& row) { return row.Difficulty_Level == difficulty; });
    }

private:
    mutable SpecDataIntIndex<LobbyWaveRewardData> _byRewardIdx { [](const LobbyWaveRewardData& row) {
        return row.LobbyRewardIdx;
    } };
    mutable SpecDataPairIndex<int, EDifficultyLevel, LobbyWaveRewardData> _byWaveDifficulty {
        [](const LobbyWaveRewardData& row) { return row.Wave; },
        [](const LobbyWaveRewardData& row) { return row.Difficulty_Level; }
    };
};

} // namespace Morvane::Template
