/*
 * Picks tower cells by group and step, and finds a group's top step.
 */
#include "game/tables/event/SpecData_SpecialEventGachaPumpkinTower.h"

#include "game/tables/event/SpecialEventGroups.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_SpecialEventGachaPumpkinTower);

void SpecData_SpecialEventGachaPumpkinTower::GetStep(
    int groupIdx, int stepIndex, std::vector<SpecRow<SpecialEventGachaPumpkinTowerData>>& list) const
{
    // Both numbers must match, since a step number alone could also bring in cells of another
    // group.
    datas.FillWhere(list, [&](const SpecialEventGachaPumpkinTowerData& row) {
        return row.GroupIdx == groupIdx && row.StepIndex == stepIndex;
    });
}

int SpecData_SpecialEventGachaPumpkinTower::GetMaxStep(int groupIdx) const
{
    // Cells on steps 1, 1, 2 and 3 give 3.
    return SpecialEventGroups::Max(datas, groupIdx, &SpecialEventGachaPumpkinTowerData::StepIndex);
}

} // namespace Morvane::Template
