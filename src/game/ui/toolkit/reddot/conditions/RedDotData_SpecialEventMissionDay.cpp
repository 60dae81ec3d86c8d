/*
 * Refills a buffer with the event's missions and looks for a clearable one on this node's day. On
 * top of the base's event pair it listens to mission scores, and any score change re-evaluates it,
 * whichever mission it concerns. Evaluation can lead back into itself, so `_evaluating` guards it.
 */
#include "game/ui/toolkit/reddot/conditions/RedDotData_SpecialEventMissionDay.h"

#include "game/core/ScopedFlag.h"
#include "game/player/UserDataManager.h"
#include "game/player/mission/UserMissionScoreModel.h"
#include "game/services/events/ISpecialEventService.h"
#include "game/tables/event/SpecData_SpecialEventMission.h"
#include "game/ui/toolkit/reddot/RedDotGraph.h"

namespace Morvane::Template {

REGISTER_RED_DOT(RedDotData_SpecialEventMissionDay);

void RedDotData_SpecialEventMissionDay::SubscribeMore()
{
    if (const auto data = UserData())
        _missionScoreModel = data->UserMissionScoreModel();
    if (_missionScoreModel)
        _missionScoreModel->OnMissionScoreChanged.Subscribe(
            this, &RedDotData_SpecialEventMissionDay::HandleMissionScoreChanged);
}

void RedDotData_SpecialEventMissionDay::UnsubscribeMore()
{
    if (_missionScoreModel)
        _missionScoreModel->OnMissionScoreChanged.Unsubscribe(
            this, &RedDotData_SpecialEventMissionDay::HandleMissionScoreChanged);
}

bool RedDotData_SpecialEventMissionDay::IsHit()
{
    // Reading a mission's progress may open its scope, whose events lead back here.
    if (_evaluating)
        return false;
    // Must be in place before the service is used: a nested call then returns false at once
    // instead of refilling `_missionBuffer` while the loop below walks it.
    const ScopedFlag evaluating(_evaluating);
    const auto service = ActiveService();
    if (!service)
        return false;
    service->GetMissions(_missionBuffer);
    // The day is compared first, so progress is read only for missions of `_day`.
    for (const auto& mission : _missionBuffer)
        if (mission->Day == _day && service->IsMissionClearable(*mission))
            return true;
    return false;
}

} // namespace Morvane::Template
