/*
 * Gathers a group's pity rewards and sorts them by the draws they need, ordering just the caller's
 * list of handles and leaving the table as it is.
 */
#include "game/tables/event/SpecData_SpecialEventGachaPumpkinTowerPity.h"

#include "game/tables/event/SpecialEventGroups.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_SpecialEventGachaPumpkinTowerPity);

void SpecData_SpecialEventGachaPumpkinTowerPity::GetGroupSorted(
    int groupIdx, std::vector<SpecRow<SpecialEventGachaPumpkinTowerPityData>>& list) const
{
    SpecialEventGroups::FillSorted(datas, groupIdx, list, &SpecialEventGachaPumpkinTowerPityData::DrawCount);
}

} // namespace Morvane::Template
