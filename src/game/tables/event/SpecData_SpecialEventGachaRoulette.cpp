/*
 * Supplies the cells of one wheel and the sum of their weights, both chosen by the same group
 * test.
 */
#include "game/tables/event/SpecData_SpecialEventGachaRoulette.h"

#include "game/tables/event/SpecialEventGroups.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_SpecialEventGachaRoulette);

void SpecData_SpecialEventGachaRoulette::GetGroup(
    int groupIdx, std::vector<SpecRow<SpecialEventGachaRouletteData>>& list) const
{
    SpecialEventGroups::Fill(datas, groupIdx, list);
}

int SpecData_SpecialEventGachaRoulette::GetTotalWeight(int groupIdx) const
{
    // Weights 10, 30 and 60 give 100, a group without rows gives 0; the sum must fit in an int.
    int total = 0;
    for (const SpecialEventGachaRouletteData& row : datas)
        if (row.GroupIdx == groupIdx)
            total += row.Weight;
    return total;
}

} // namespace Morvane::Template
