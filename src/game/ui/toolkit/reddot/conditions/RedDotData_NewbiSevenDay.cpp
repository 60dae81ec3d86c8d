/*
 * Lights the badge of a single newcomer event day when one of that day's missions can be cleared.
 * The service's change event marks the badge dirty, and IsHit asks the service about the rows of
 * its own day only.
 */
#include "game/ui/toolkit/reddot/conditions/RedDotData_NewbiSevenDay.h"

#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/services/events/INewbieSevenMissionService.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/event/SpecData_EventNewbieSevenMission.h"
#include "game/ui/toolkit/reddot/RedDotGraph.h"

namespace Morvane::Template {

REGISTER_RED_DOT(RedDotData_NewbiSevenDay);

void RedDotData_NewbiSevenDay::SubscribeEvents()
{
    _newbieService = GlobalServiceLocator::Instance().Get<INewbieSevenMissionService>();
    if (_newbieService)
        _newbieService->OnChanged().Subscribe(this, &RedDotData_NewbiSevenDay::HandleChanged);
}

void RedDotData_NewbiSevenDay::UnsubscribeEvents()
{
    if (_newbieService)
        _newbieService->OnChanged().Unsubscribe(this, &RedDotData_NewbiSevenDay::HandleChanged);
}

bool RedDotData_NewbiSevenDay::IsHit()
{
    const auto specs = specManager();
    const auto missions = specs ? specs->GetSpecData<SpecData_EventNewbieSevenMission>() : nullptr;
    // An expired event unlights every day's badge, whatever its missions say.
    if (!_newbieService || _newbieService->IsEventExpired() || !missions)
        return false;
    // Copied to a local so the predicate captures the number and not this. With _day at 3, only
    // rows whose Day is 3 are checked.
    const int day = _day;
    for (const auto& row :
        missions->datas.Where([day](const EventNewbieSevenMissionData& row) { return row.Day == day; }))
        if (_newbieService->IsMissionClearable(*row))
            return true;
    return false;
}

} // namespace Morvane::Template
