#pragma once

#include "game/tables/SpecDataIntIndex.h"
#include "game/tables/SpecTable.h"

#include <vector>

namespace Morvane::Template {

/// One tier of the newcomer event's point track, with a free and a premium reward.
struct EventNewbieSevenMissionRewardData {
    FIELDS(EventNewbieSevenMissionRewardData, Idx, RewardOrder, Score, NormalRewardIndex, NormalRewardAmount,
        PremiumRewardIndex, PremiumRewardAmount)

    int Idx = 0;
    int RewardOrder = 0; // position on the track
    int Score = 0; // event points needed
    int NormalRewardIndex = 0;
    int NormalRewardAmount = 0;
    int PremiumRewardIndex = 0;
    int PremiumRewardAmount = 0;
};

/// The point track of the newcomer seven-day event.
class SpecData_EventNewbieSevenMissionReward final : public SpecTable<EventNewbieSevenMissionRewardData> {
    SPEC_DATA(SpecData_EventNewbieSevenMissionReward)

    SpecRow<EventNewbieSevenMissionRewardData> GetData(int idx) const { return _byIdx.Get(datas, idx); }
    SpecRow<EventNewbieSevenMissionRewardData> GetDataByOrder(int rewardOrder) const
    {
        return _byRewardOrder.Get(datas, rewardOrder);
    }
    /// A new list of every row by `RewardOrder` ascending; equal orders end in no defined order.
    std::vector<SpecRow<EventNewbieSevenMissionRewardData>> GetSortedDatas() const;

private:
    mutable SpecDataIntIndex<EventNewbieSevenMissionRewardData> _byIdx {
        [](const EventNewbieSevenMissionRewardData& row) { return row.Idx; }
    };
    mutable SpecDataIntIndex<EventNewbieSevenMissionRewardData> _byRewardOrder {
        [](const EventNewbieSevenMissionRewardData& row) { return row.RewardOrder; }
    };
};

} // namespace Morvane::Template
