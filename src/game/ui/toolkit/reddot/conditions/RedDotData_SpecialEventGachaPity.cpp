/*
 * Joins the running season's pity rows with the tower state kept by the event service. The
 * season's gacha group selects the rows, and a row counts once the total draws reach it and its
 * draw count is missing from the claimed list.
 */
#include "game/ui/toolkit/reddot/conditions/RedDotData_SpecialEventGachaPity.h"

#include "game/services/events/ISpecialEventService.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/event/SpecData_SpecialEventGachaPumpkinTowerPity.h"
#include "game/tables/event/SpecData_SpecialEventSchedule.h"
#include "game/ui/events/specialevent/SpecialEventGachaStepTowerState.h"
#include "game/ui/toolkit/reddot/RedDotGraph.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_RED_DOT(RedDotData_SpecialEventGachaPity);

bool RedDotData_SpecialEventGachaPity::IsHit()
{
    const auto service = ActiveService();
    const SpecRow<SpecialEventScheduleData> season = service ? service->ActiveSeason() : nullptr;
    const auto specs = specManager();
    const auto pity = specs ? specs->GetSpecData<SpecData_SpecialEventGachaPumpkinTowerPity>() : nullptr;
    // A null season also covers a missing service, so `service` can be dereferenced below.
    if (!season || !pity)
        return false;
    pity->GetGroupSorted(season->GachaGroupIdx, _pityBuffer);
    if (_pityBuffer.empty())
        return false;
    const auto state = service->GetModuleState<SpecialEventGachaStepTowerState>(SpecialEventModuleKeys::Gacha);
    // With 30 total draws, rows at 10, 20 and 50 and only 10 claimed, the row at 20 lights a node
    // whose `_drawCount` is 0; a node set to 10 or 50 stays unlit.
    return std::ranges::any_of(_pityBuffer, [&](const SpecRow<SpecialEventGachaPumpkinTowerPityData>& row) {
        return (_drawCount < 1 || row->DrawCount == _drawCount) && state.TotalDrawCount >= row->DrawCount
            && std::ranges::find(state.ClaimedPityDrawCountList, row->DrawCount)
            == state.ClaimedPityDrawCountList.end();
    });
}

} // namespace Morvane::Template
