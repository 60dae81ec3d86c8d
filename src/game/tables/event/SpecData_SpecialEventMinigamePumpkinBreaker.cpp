/*
 * Lists the cells of one minigame pool through the shared group filter; a group without rows
 * leaves the caller's list empty.
 */
#include "game/tables/event/SpecData_SpecialEventMinigamePumpkinBreaker.h"

#include "game/tables/event/SpecialEventGroups.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_SpecialEventMinigamePumpkinBreaker);

void SpecData_SpecialEventMinigamePumpkinBreaker::GetGroup(
    int groupIdx, std::vector<SpecRow<SpecialEventMinigamePumpkinBreakerData>>& list) const
{
    SpecialEventGroups::Fill(datas, groupIdx, list);
}

} // namespace Morvane::Template
