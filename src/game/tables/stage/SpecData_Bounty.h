#pragma once

#include "game/tables/SpecDataIntIndex.h"
#include "game/tables/SpecDataPairIndex.h"
#include "game/tables/SpecTable.h"
#include "game/tables/enums/EDifficultyLevel.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Morvane::Template {

/// One row of SpecData_Bounty.
struct BountyData {
    FIELDS(BountyData, Idx, EnemyIndex, Difficulty_Level, Level, EnemyHealth, RewardIndex, RewardAmount, EnemySpeed,
        Timeout, CoolTime, Damage, BountyIcon)

    int Idx = 0; // recorded in the battle action log
    int EnemyIndex = 0;
    EDifficultyLevel Difficulty_Level = EDifficultyLevel::None;
    int Level = 0; // within the group of one enemy kind
    int64_t EnemyHealth = 0;
    int RewardIndex = 0; // in-battle currency paid for the kill
    int RewardAmount = 0;
    float EnemySpeed = 0.0f;
    int Timeout = 0; // seconds
    int CoolTime = 0; // seconds before the next bounty
    int Damage = 0;
    std::string BountyIcon;
};

/// The bounty enemies a player summons onto their own lane for a reward.
class SpecData_Bounty final : public SpecTable<BountyData> {
    SPEC_DATA(SpecData_Bounty)

    SpecRow<BountyData> GetBountyData(int idx) const { return _byIdx.Get(datas, idx); }
    /// A new list of the difficulty's bounties, table order.
    std::vector<SpecRow<BountyData>> GetBountyListByDifficulty(EDifficultyLevel difficulty) const
    {
        return datas.Where([&](const BountyData& row) { return row.Difficulty_Level == difficulty; });
    }
    SpecRow<BountyData> GetBountyByDifficultyAndLevel(EDifficultyLevel difficulty, int level) const
    {
        return _byDifficultyLevel.Get(datas, difficulty, level);
    }

private:
    mutable SpecDataIntIndex<BountyData> _byIdx { [](const BountyData& row) { return row.Idx; } };
    mutable SpecDataPairIndex<EDifficultyLevel, int, BountyData> _byDifficultyLevel {
        [](const BountyData& row) { return row.Difficulty_Level; }, [](const BountyData& row) { return row.Level; }
    };
};

} // namespace Morvane::Template
