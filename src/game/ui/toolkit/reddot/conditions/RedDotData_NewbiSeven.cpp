/*
 * Lights the badge when a reward tier of the newcomer event can be claimed on either track.
 * SubscribeEvents fetches the service and listens to its change event, and IsHit then asks that
 * service about each row of the reward table until one matches.
 */
#include "game/ui/toolkit/reddot/conditions/RedDotData_NewbiSeven.h"

#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/services/events/INewbieSevenMissionService.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/event/SpecData_EventNewbieSevenMissionReward.h"
#include "game/ui/toolkit/reddot/RedDotGraph.h"

namespace Morvane::Template {

REGISTER_RED_DOT(RedDotData_NewbiSeven);

void RedDotData_NewbiSeven::SubscribeEvents()
{
    _newbieService = GlobalServiceLocator::Instance().Get<INewbieSevenMissionService>();
    if (_newbieService)
        _newbieService->OnChanged().Subscribe(this, &RedDotData_NewbiSeven::HandleChanged);
}

void RedDotData_NewbiSeven::UnsubscribeEvents()
{
    if (_newbieService)
        _newbieService->OnChanged().Unsubscribe(this, &RedDotData_NewbiSeven::HandleChanged);
}

bool RedDotData_NewbiSeven::IsHit()
{
    const auto specs = specManager();
    const auto rewards = specs ? specs->GetSpecData<SpecData_EventNewbieSevenMissionReward>() : nullptr;
    // Expiry is tested before the rows, so a claimable tier no longer lights the badge once the
    // event has ended. Without a service or a table it is unlit as well.
    if (!_newbieService || _newbieService->IsEventExpired() || !rewards)
        return false;
    // Handles: a claim elsewhere may replace the table while this walks it.
    for (const auto& row : rewards->datas.Where([](const EventNewbieSevenMissionRewardData&) { return true; }))
        if (_newbieService->IsRewardClaimable(*row, ENewbieRewardTrack::Normal)
            || _newbieService->IsRewardClaimable(*row, ENewbieRewardTrack::Premium))
            return true;
    return false;
}

} // namespace Morvane::Template
