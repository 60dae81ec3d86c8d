/*
 * Switches the lobby's reward box between its open and closed node. Creation fetches the player
 * models; while enabled, the component listens to claims, stage records and the highest stage, and
 * every event ends in the same Refresh, which asks the claim policy about all difficulties.
 */
#include "game/ui/toolkit/wavereward/WaveRewardClaimableGate.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/lobby/UserLobbyRewardModel.h"
#include "game/player/models/UserInGameRecordModel.h"
#include "game/player/models/UserStageRecordModel.h"
#include "game/ui/toolkit/wavereward/WaveRewardTables.h"

namespace Morvane::Template {

REGISTER_COMPONENT(WaveRewardClaimableGate);

void WaveRewardClaimableGate::OnCreate()
{
    // The models are fetched only here, so a player's data that appears later is not picked up,
    // and the box then stays closed.
    if (const auto data = GlobalServiceLocator::Instance().Get<UserDataManager>()) {
        _userLobbyRewardModel = data->UserLobbyRewardModel();
        _userStageRecordModel = data->UserStageRecordModel();
        _userInGameRecordModel = data->UserInGameRecordModel();
    }
    // Starts closed, so the box has a definite state before the first Refresh.
    if (_openedBox)
        _openedBox->SetActive(false);
    if (_closedBox)
        _closedBox->SetActive(true);
}

void WaveRewardClaimableGate::OnEnable()
{
    if (_userLobbyRewardModel)
        _userLobbyRewardModel->OnLastClaimedIndexChanged.Subscribe(
            this, &WaveRewardClaimableGate::HandleLastClaimedIndexChanged);
    if (_userStageRecordModel)
        _userStageRecordModel->OnRecordChanged.Subscribe(this, &WaveRewardClaimableGate::Refresh);
    if (_userInGameRecordModel)
        _userInGameRecordModel->OnHighestStageChanged.Subscribe(
            this, &WaveRewardClaimableGate::HandleHighestStageChanged);
    // Changes made while the component was disabled raised no handler here, so the state is
    // computed anew on enabling.
    Refresh();
}

// Mirrors OnEnable one for one; a subscription added there needs its counterpart here, or a
// disabled box would keep reacting and a second enabling would subscribe again.
void WaveRewardClaimableGate::OnDisable()
{
    if (_userLobbyRewardModel)
        _userLobbyRewardModel->OnLastClaimedIndexChanged.Unsubscribe(
            this, &WaveRewardClaimableGate::HandleLastClaimedIndexChanged);
    if (_userStageRecordModel)
        _userStageRecordModel->OnRecordChanged.Unsubscribe(this, &WaveRewardClaimableGate::Refresh);
    if (_userInGameRecordModel)
        _userInGameRecordModel->OnHighestStageChanged.Unsubscribe(
            this, &WaveRewardClaimableGate::HandleHighestStageChanged);
}

void WaveRewardClaimableGate::Refresh()
{
    // Bound again on each refresh because the table may not have existed at the last one.
    _claimPolicy.Setup(
        LobbyWaveRewardTable(), _userLobbyRewardModel, _userStageRecordModel, _userInGameRecordModel);
    // Readiness comes first because a missing lobby model would otherwise read as nothing claimed
    // and could open the box.
    const bool claimable = _claimPolicy.IsReady() && _claimPolicy.HasAnyClaimableReward();
    if (_openedBox)
        _openedBox->SetActive(claimable);
    if (_closedBox)
        _closedBox->SetActive(!claimable);
}

// The arguments are ignored: a claim on one difficulty can make the next one claimable, so the
// whole answer is recomputed.
void WaveRewardClaimableGate::HandleLastClaimedIndexChanged(const EDifficultyLevel&, const int&)
{
    Refresh();
}

void WaveRewardClaimableGate::HandleHighestStageChanged(const int&)
{
    Refresh();
}

} // namespace Morvane::Template
