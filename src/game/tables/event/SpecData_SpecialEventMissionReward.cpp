/*
 * Lists a group's score rewards by track position and finds its highest score.
 */
#include "game/tables/event/SpecData_SpecialEventMissionReward.h"

#include "game/tables/event/SpecialEventGroups.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_SpecialEventMissionReward);

void SpecData_SpecialEventMissionReward::GetGroupSorted(
    int groupIdx, std::vector<SpecRow<SpecialEventMissionRewardData>>& list) const
{
    SpecialEventGroups::FillSorted(datas, groupIdx, list, &SpecialEventMissionRewardData::RewardOrder);
}

int SpecData_SpecialEventMissionReward::GetMaxScore(int groupIdx) const
{
    // Compares the whole group because the order by `RewardOrder` need not follow `Score`: scores
    // 100, 300 and 200 give 300.
    return SpecialEventGroups::Max(datas, groupIdx, &SpecialEventMissionRewardData::Score);
}

} // namespace Morvane::Template
