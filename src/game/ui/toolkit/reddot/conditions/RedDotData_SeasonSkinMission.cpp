/*
 * Looks for one clearable mission in the list the season service supplies while the event is
 * active. The base class's event pair and the mission score event mark the node dirty, and IsHit
 * then fetches the list again instead of trusting an earlier one.
 */
#include "game/ui/toolkit/reddot/conditions/RedDotData_SeasonSkinMission.h"

#include "game/player/UserDataManager.h"
#include "game/player/mission/UserMissionScoreModel.h"
#include "game/services/events/ISeasonSkinEventService.h"
#include "game/tables/event/SpecData_EventSeasonSkinMission.h"
#include "game/ui/toolkit/reddot/RedDotGraph.h"

namespace Morvane::Template {

REGISTER_RED_DOT(RedDotData_SeasonSkinMission);

void RedDotData_SeasonSkinMission::SubscribeEvents()
{
    // Without the event pair there is no point in hearing scores, so the score model is left
    // alone.
    if (!SubscribeEventPair())
        return;
    if (const auto data = UserData())
        _missionScoreModel = data->UserMissionScoreModel();
    if (_missionScoreModel)
        _missionScoreModel->OnMissionScoreChanged.Subscribe(
            this, &RedDotData_SeasonSkinMission::HandleMissionScoreChanged);
}

void RedDotData_SeasonSkinMission::UnsubscribeEvents()
{
    UnsubscribeEventPair();
    if (_missionScoreModel)
        _missionScoreModel->OnMissionScoreChanged.Unsubscribe(
            this, &RedDotData_SeasonSkinMission::HandleMissionScoreChanged);
}

bool RedDotData_SeasonSkinMission::IsHit()
{
    const auto service = SeasonService();
    if (!service || !service->IsEventActive())
        return false;
    // The buffer is a member, so a nested IsHit refills the same one; nothing may hold on to its
    // elements across the service calls below.
    service->GetMissions(_missionBuffer);
    // Walked over a copy: a check may re-apply the season, whose events re-enter this node.
    const auto missions = _missionBuffer;
    for (const auto& row : missions)
        if (service->IsMissionClearable(*row))
            return true;
    return false;
}

void RedDotData_SeasonSkinMission::HandleMissionScoreChanged(const int&)
{
    SetDirtyAndNotify();
}

} // namespace Morvane::Template
