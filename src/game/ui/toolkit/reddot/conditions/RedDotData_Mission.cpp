/*
 * Lights the mission badge when the mission service finds a daily mission ready to clear or a
 * score reward ready to claim. The two user models supply only the change events, whose handlers
 * mark the badge dirty. IsHit takes its answers from the service, row by row over the two tables,
 * and stops at the first match.
 */
#include "game/ui/toolkit/reddot/conditions/RedDotData_Mission.h"

#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/mission/UserDailyMissionModel.h"
#include "game/player/mission/UserMissionScoreModel.h"
#include "game/services/missions/IMissionService.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/lobby/SpecData_MissionDaily.h"
#include "game/tables/lobby/SpecData_MissionReward.h"
#include "game/ui/toolkit/reddot/RedDotGraph.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_RED_DOT(RedDotData_Mission);

void RedDotData_Mission::SubscribeEvents()
{
    // Detaches from the previous models, so a second call does not subscribe the handlers twice
    // and a missing user data leaves both references empty.
    UnsubscribeEvents();
    const auto data = UserData();
    if (!data)
        return;
    _userMissionModel = data->UserDailyMissionModel();
    _userScoreModel = data->UserMissionScoreModel();
    if (_userMissionModel) {
        _userMissionModel->OnMissionClearChanged.Subscribe(this, &RedDotData_Mission::HandleMissionClearChanged);
        _userMissionModel->OnMissionRewardChanged.Subscribe(this, &RedDotData_Mission::HandleMissionRewardChanged);
    }
    if (_userScoreModel)
        _userScoreModel->OnMissionScoreChanged.Subscribe(this, &RedDotData_Mission::HandleMissionScoreChanged);
}

void RedDotData_Mission::UnsubscribeEvents()
{
    if (_userMissionModel) {
        _userMissionModel->OnMissionClearChanged.Unsubscribe(this, &RedDotData_Mission::HandleMissionClearChanged);
        _userMissionModel->OnMissionRewardChanged.Unsubscribe(this, &RedDotData_Mission::HandleMissionRewardChanged);
    }
    if (_userScoreModel)
        _userScoreModel->OnMissionScoreChanged.Unsubscribe(this, &RedDotData_Mission::HandleMissionScoreChanged);
    _userMissionModel = {};
    _userScoreModel = {};
}

bool RedDotData_Mission::IsHit()
{
    const auto missions = GlobalServiceLocator::Instance().Get<IMissionService>();
    const auto specs = specManager();
    // The user data is only checked for presence; without it, the service or the tables, the badge
    // is unlit.
    if (!UserData() || !missions || !specs)
        return false;
    // A mission counts when it can be cleared and has not been cleared yet, so a finished one
    // stops lighting the badge. A missing table skips only this loop, and the rewards are still
    // checked.
    if (const auto daily = specs->GetSpecData<SpecData_MissionDaily>())
        for (const auto& row : daily->datas)
            if (missions->CanClearMission(row.MissionIdx) && !missions->IsClearDailyMission(row.MissionIdx))
                return true;
    // Reached only when no daily mission matched. The service receives a pointer to the table's
    // own row, not to a copy.
    if (const auto rewards = specs->GetSpecData<SpecData_MissionReward>())
        for (const auto& row : rewards->datas)
            if (missions->CheckMissionReward(&row))
                return true;
    return false;
}

} // namespace Morvane::Template
