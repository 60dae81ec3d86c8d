/*
 * Lists the steps of one pass group in ascending order.
 */
#include "game/tables/event/SpecData_SpecialEventPass.h"

#include "game/tables/event/SpecialEventGroups.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_SpecialEventPass);

void SpecData_SpecialEventPass::GetGroupSorted(int groupIdx, std::vector<SpecRow<SpecialEventPassData>>& list) const
{
    // `PassStep` is inherited, so its member pointer has a base type; the helper does not deduce
    // from this argument, which lets it convert to the row type.
    SpecialEventGroups::FillSorted(datas, groupIdx, list, &SpecialEventPassData::PassStep);
}

} // namespace Morvane::Template
