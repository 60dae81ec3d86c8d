#pragma once

#include "game/tables/SpecDataIntIndex.h"
#include "game/tables/SpecTable.h"

#include <algorithm>
#include <vector>

namespace Morvane::Template {

/// The mission-point track a reward belongs to.
enum class EMissionPeriodType : int32_t {
    None = 0,
    Daily = 1,
    Weekly = 2,
};
ENUM_NAMES(EMissionPeriodType, None, Daily, Weekly)

/// One milestone of a mission-point track.
struct MissionRewardData {
    FIELDS(MissionRewardData, Idx, MissionPeriodType, RewardOrder, Score, RewardIndex, RewardAmount)

    int Idx = 0;
    EMissionPeriodType MissionPeriodType = EMissionPeriodType::None;
    int RewardOrder = 0; // position on the track
    int Score = 0; // mission points needed
    int RewardIndex = 0;
    int RewardAmount = 0;
};

/// The daily and weekly mission-point milestones.
class SpecData_MissionReward final : public SpecTable<MissionRewardData> {
    SPEC_DATA(SpecData_MissionReward)

    SpecRow<MissionRewardData> GetRewardData(int idx) const { return _byIdx.Get(datas, idx); }
    /// A new list of the track's rows by `RewardOrder`; rows of equal order keep no defined order.
    std::vector<SpecRow<MissionRewardData>> GetRewardDatas(EMissionPeriodType type) const
    {
        auto rows = datas.Where([&](const MissionRewardData& row) { return row.MissionPeriodType == type; });
        std::sort(
            rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->RewardOrder < b->RewardOrder; });
        return rows;
    }

private:
    mutable SpecDataIntIndex<MissionRewardData> _byIdx { [](const MissionRewardData& row) { return row.Idx; } };
};

} // namespace Morvane::Template
