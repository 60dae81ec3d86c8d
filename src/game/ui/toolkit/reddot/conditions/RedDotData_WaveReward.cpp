/*
 * Decides whether lobby wave rewards light a red dot, for all difficulties together or for a
 * single one. Changes in three user models (last claimed index, stage record, highest stage) mark
 * the dot dirty. IsHit binds the claim policy to the table and the models, then passes it to the
 * virtual IsClaimable. The derived condition overrides only that last question, so both share the
 * subscriptions and the readiness check.
 */
#include "game/ui/toolkit/reddot/conditions/RedDotData_WaveReward.h"

#include "game/player/UserDataManager.h"
#include "game/player/lobby/UserLobbyRewardModel.h"
#include "game/player/models/UserInGameRecordModel.h"
#include "game/player/models/UserStageRecordModel.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/stage/SpecData_LobbyWaveReward.h"
#include "game/ui/toolkit/reddot/RedDotGraph.h"

namespace Morvane::Template {

REGISTER_RED_DOT(RedDotData_WaveReward);
REGISTER_RED_DOT(RedDotData_WaveRewardDifficulty);

void RedDotData_WaveReward::SubscribeEvents()
{
    const auto data = UserData();
    // Without user data no model is taken and nothing is subscribed. With it, each model is tested
    // on its own, so one that is missing does not silence the other two.
    if (!data)
        return;
    _userLobbyRewardModel = data->UserLobbyRewardModel();
    _userStageRecordModel = data->UserStageRecordModel();
    _userInGameRecordModel = data->UserInGameRecordModel();
    if (_userLobbyRewardModel)
        _userLobbyRewardModel->OnLastClaimedIndexChanged.Subscribe(
            this, &RedDotData_WaveReward::HandleLastClaimedIndexChanged);
    if (_userStageRecordModel)
        _userStageRecordModel->OnRecordChanged.Subscribe(this, &RedDotData_WaveReward::HandleRecordChanged);
    if (_userInGameRecordModel)
        _userInGameRecordModel->OnHighestStageChanged.Subscribe(
            this, &RedDotData_WaveReward::HandleHighestStageChanged);
}

void RedDotData_WaveReward::UnsubscribeEvents()
{
    if (_userLobbyRewardModel)
        _userLobbyRewardModel->OnLastClaimedIndexChanged.Unsubscribe(
            this, &RedDotData_WaveReward::HandleLastClaimedIndexChanged);
    if (_userStageRecordModel)
        _userStageRecordModel->OnRecordChanged.Unsubscribe(this, &RedDotData_WaveReward::HandleRecordChanged);
    if (_userInGameRecordModel)
        _userInGameRecordModel->OnHighestStageChanged.Unsubscribe(
            this, &RedDotData_WaveReward::HandleHighestStageChanged);
}

bool RedDotData_WaveReward::IsHit()
{
    const auto data = UserData();
    const auto manager = specManager();
    if (!data || !manager)
        return false;
    // The policy is bound again on each evaluation, from the user data and not from the handles
    // kept for the events, so it works with the models the user data returns at that moment.
    _claimPolicy.Setup(manager->GetSpecData<SpecData_LobbyWaveReward>(), data->UserLobbyRewardModel(),
        data->UserStageRecordModel(), data->UserInGameRecordModel());
    return _claimPolicy.IsReady() && IsClaimable(_claimPolicy);
}

void RedDotData_WaveReward::HandleLastClaimedIndexChanged(const EDifficultyLevel&, const int&)
{
    SetDirtyAndNotify();
}

void RedDotData_WaveReward::HandleRecordChanged()
{
    SetDirtyAndNotify();
}

void RedDotData_WaveReward::HandleHighestStageChanged(const int&)
{
    SetDirtyAndNotify();
}

} // namespace Morvane::Template
