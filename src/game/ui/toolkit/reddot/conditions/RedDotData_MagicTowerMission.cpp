/*
 * Lights the badge of one magic tower slot by asking a slot state resolver whether that slot has
 * an action waiting. SubscribeEvents builds the resolver from the tower model, the mission service
 * and the mission table, and listens for slot, daily reset and score changes. The handlers only
 * mark the badge dirty; IsHit then asks the resolver again. UnsubscribeEvents tears all of this
 * down, so the badge is unlit while unsubscribed.
 */
#include "game/ui/toolkit/reddot/conditions/RedDotData_MagicTowerMission.h"

#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/lobby/UserMagicTowerModel.h"
#include "game/player/mission/UserMissionScoreModel.h"
#include "game/services/magictower/MagicTowerSlotStateResolver.h"
#include "game/services/missions/IMissionService.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/lobby/SpecData_MagicTowerMission.h"
#include "game/ui/toolkit/reddot/RedDotGraph.h"

namespace Morvane::Template {

REGISTER_RED_DOT(RedDotData_MagicTowerMission);

void RedDotData_MagicTowerMission::SubscribeEvents()
{
    // Clears the previous models and resolver before the early return below, so missing user data
    // leaves no stale state behind.
    UnsubscribeEvents();
    const auto data = UserData();
    if (!data)
        return;
    _magicTowerModel = data->UserMagicTowerModel();
    _missionScoreModel = data->UserMissionScoreModel();
    const auto missions = GlobalServiceLocator::Instance().Get<IMissionService>();
    const auto specs = specManager();
    const auto table = specs ? specs->GetSpecData<SpecData_MagicTowerMission>() : nullptr;
    // All three inputs are required. If one is missing there is no resolver and IsHit stays false
    // until a later SubscribeEvents, even though the events are still subscribed.
    if (_magicTowerModel && missions && table)
        _stateResolver = Engine::New<MagicTowerSlotStateResolver>(_magicTowerModel, missions, table);
    if (_magicTowerModel) {
        _magicTowerModel->OnSlotChanged.Subscribe(this, &RedDotData_MagicTowerMission::HandleSlotChanged);
        _magicTowerModel->OnDailyReset.Subscribe(this, &RedDotData_MagicTowerMission::HandleDailyReset);
    }
    if (_missionScoreModel)
        _missionScoreModel->OnMissionScoreChanged.Subscribe(
            this, &RedDotData_MagicTowerMission::HandleMissionScoreChanged);
}

void RedDotData_MagicTowerMission::UnsubscribeEvents()
{
    if (_magicTowerModel) {
        _magicTowerModel->OnSlotChanged.Unsubscribe(this, &RedDotData_MagicTowerMission::HandleSlotChanged);
        _magicTowerModel->OnDailyReset.Unsubscribe(this, &RedDotData_MagicTowerMission::HandleDailyReset);
    }
    if (_missionScoreModel)
        _missionScoreModel->OnMissionScoreChanged.Unsubscribe(
            this, &RedDotData_MagicTowerMission::HandleMissionScoreChanged);
    // The references are released only after unsubscribing, which needs them to reach the events.
    _magicTowerModel = {};
    _missionScoreModel = {};
    _stateResolver = {};
}

bool RedDotData_MagicTowerMission::IsHit()
{
    return _stateResolver && _stateResolver->HasActionToTake(_slotIndex);
}

void RedDotData_MagicTowerMission::HandleSlotChanged(const int& slotIndex)
{
    // Changes to other slots cannot alter this badge, so they cause no recalculation. Daily resets
    // and score changes are not filtered by slot.
    if (slotIndex == _slotIndex)
        SetDirtyAndNotify();
}

} // namespace Morvane::Template
