#pragma once

#include "game/tables/SpecDataIntIndex.h"
#include "game/tables/SpecTable.h"

#include <string>

namespace Morvane::Template {

/// One row of SpecData_AggroReward.
struct AggroRewardData {
    FIELDS(AggroRewardData, Idx, AggroIndex, RewardIndex, RewardAmount, NameLocalKey)

    int Idx = 0;
    int AggroIndex = 0; // claimed flags live per AggroIndex in the player's data
    int RewardIndex = 0;
    int RewardAmount = 0;
    std::string NameLocalKey;
};

/// Rewards the player can claim once.
class SpecData_AggroReward final : public SpecTable<AggroRewardData> {
    SPEC_DATA(SpecData_AggroReward)

    SpecRow<AggroRewardData> GetData(int idx) const { return _byIdx.Get(datas, idx); }
    SpecRow<AggroRewardData> GetDataByAggroIndex(int aggroIndex) const { return _byAggroIndex.Get(datas, aggroIndex); }

private:
    mutable SpecDataIntIndex<AggroRewardData> _byIdx { [](const AggroRewardData& row) { return row.Idx; } };
    mutable SpecDataIntIndex<AggroRewardData> _byAggroIndex { [](const AggroRewardData& row) {
        return row.AggroIndex;
    } };
};

} // namespace Morvane::Template
