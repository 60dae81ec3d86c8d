/*
 * Starts a friend match from either side once the player can pay the entry cost. Creating a room
 * awaits a session check, then hands over to the create-room popup and closes this one. Joining
 * stays here: it listens to the matching service, opens the waiting popup and waits for success, a
 * failed join or a lost connection. `_isJoining` guards these results, and the first to arrive
 * ends the join through `EndJoining`. Disabling the popup while a join is still matching cancels
 * it.
 */
#include "game/ui/lobby/match/UI_PhotonFriendMatchPopupController.h"

#include "engine/base/Combinators.h"
#include "engine/base/EventSubscription.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Selectable.h"
#include "game/battle/bots/BotMatchSession.h"
#include "game/core/RLog.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/matchmaking/FriendMatchGameStarter.h"
#include "game/matchmaking/PhotonMatchSession.h"
#include "game/matchmaking/PhotonMatchingService.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserCurrencyModel.h"
#include "game/player/models/UserInGameModel.h"
#include "game/services/IEnergyMultiplierService.h"
#include "game/services/IServerStatusService.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/reward/SpecData_EnergyDef.h"
#include "game/ui/lobby/main/UI_LobbyDifficultyController.h"
#include "game/ui/lobby/match/UI_PhotonFriendMatchPopupView.h"
#include "game/ui/toolkit/EToastType.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_PhotonFriendMatchPopupController);

void UI_PhotonFriendMatchPopupController::OnCreate()
{
    _toastEventChannel = EventHub::Instance()->GetEvent<ToastEventChannel>();
    _userDataManager = GlobalServiceLocator::Instance().Get<UserDataManager>();
    _serverStatusService = GlobalServiceLocator::Instance().Get<IServerStatusService>();
}

void UI_PhotonFriendMatchPopupController::Setup()
{
    // The energy table is fetched before `ApplyCosts` below, since `EntryCost` reads it and gives
    // 0 without it.
    if (const auto specs = GlobalServiceLocator::Instance().Get<ISpecDataService>())
        _specEnergy = specs->Manager()->GetSpecData<SpecData_EnergyDef>();
    _isJoining = false;
    if (!_view)
        return;
    _view->ClearInviteCode();
    _view->ApplyCosts(EntryCost());
    const EDifficultyLevel difficulty = _userDataManager && _userDataManager->UserInGameModel()
        ? _userDataManager->UserInGameModel()->Difficulty()
        : EDifficultyLevel::None;
    _view->SetDifficultyKey(UI_LobbyDifficultyController::GetTitleKey(difficulty));
}

void UI_PhotonFriendMatchPopupController::OnEnable()
{
    _matchingService = Engine::SceneManager::FindObjectOfType<PhotonMatchingService>();
    if (!_matchingService)
        RLog::LogError("PhotonMatchingService를 찾지 못했습니다 - 로비 씬에 서비스가 있는지 확인.", "Photon");
    if (_view) {
        _view->OnCreateRoomClick.Subscribe(this, &UI_PhotonFriendMatchPopupController::HandleCreateRoomClick);
        _view->OnJoinRoomClick.Subscribe(this, &UI_PhotonFriendMatchPopupController::HandleJoinRoomClick);
    }
}

void UI_PhotonFriendMatchPopupController::OnDisable()
{
    if (_view) {
        _view->OnCreateRoomClick.Unsubscribe(this, &UI_PhotonFriendMatchPopupController::HandleCreateRoomClick);
        _view->OnJoinRoomClick.Unsubscribe(this, &UI_PhotonFriendMatchPopupController::HandleJoinRoomClick);
    }
    // Listening stops before the cancel, so nothing raised by `CancelMatching` comes back to the
    // handlers here.
    UnsubscribeMatchingEvents();
    // After a success `EndJoining` has already cleared the flag, so closing on the way into the
    // game cancels nothing from here.
    if (_isJoining && _matchingService && _matchingService->IsMatching()) {
        _matchingService->CancelMatching();
        _isJoining = false;
        CloseWaitingPopup();
    }
}

int64_t UI_PhotonFriendMatchPopupController::EntryCost() const
{
    const auto row = _specEnergy ? _specEnergy->Data() : SpecRow<EnergyDefData> {};
    SceneServiceLocator* locator = SceneServiceLocator::Instance();
    const auto multiplier = locator ? locator->Get<IEnergyMultiplierService>() : nullptr;
    // The cost is widened first, so the product is taken in 64 bits. A cost of 5 with a multiplier
    // of 3 gives 15; a missing row counts as 0 and a missing multiplier service as 1.
    return static_cast<int64_t>(row ? row->EnergyCost : 0) * (multiplier ? multiplier->Multiplier() : 1);
}

bool UI_PhotonFriendMatchPopupController::HasEnoughEnergy() const
{
    // Without user data the answer is no, even for a cost of 0. An amount equal to the cost is
    // enough.
    return _userDataManager
        && _userDataManager->UserCurrencyModel()->GetCurrencyAmount(ENERGY_CURRENCY_ID) >= EntryCost();
}

void UI_PhotonFriendMatchPopupController::ShowToast(const std::string& key) const
{
    if (_toastEventChannel)
        _toastEventChannel->RequestToastOpen(EToastType::Toast_Negative, key, {});
}

void UI_PhotonFriendMatchPopupController::ClearSessionRemnants()
{
    // The waiting popup asks `PhotonMatchSession::IsActive` when its time runs out. A session left
    // from an earlier match would make it close without cancelling the matching or telling the
    // player.
    BotMatchSession::Clear();
    PhotonMatchSession::Clear();
}

void UI_PhotonFriendMatchPopupController::HandleCreateRoomClick()
{
    if (!HasEnoughEnergy()) {
        ShowToast("toast_not_enough_energy");
        return;
    }
    CreateRoomWithSessionCheckAsync().Forget();
}

Engine::Task<> UI_PhotonFriendMatchPopupController::CreateRoomWithSessionCheckAsync()
{
    // Stays false when there is no status service, so no room is created then.
    bool valid = false;
    try {
        if (_serverStatusService)
            valid = co_await Engine::AttachCancellation(_serverStatusService->CheckSessionAsync(), DestroyToken());
    } catch (const Engine::OperationCanceled&) {
        co_return;
    }
    // Destruction cancels the await above, but a popup that was merely hidden meanwhile still gets
    // here, and must not open the waiting room or ask for a room.
    if (!valid || !GetNode().IsActiveInHierarchy())
        co_return;
    ClearSessionRemnants();
    OnCreateRoomRequest.Raise();
    if (_popupEventChannel) {
        _popupEventChannel->RequestPopupOpen(EPopupType::Popup_PhotonCreateRoom);
        _popupEventChannel->RequestPopupClose(EPopupType::Popup_PhotonFriendMatch);
    }
    // The room is asked for in the same frame as the popup, so it may be made or fail before that
    // popup listens; its `Setup` catches up on both cases.
    if (_matchingService)
        _matchingService->CreateFriendRoom();
}

void UI_PhotonFriendMatchPopupController::HandleJoinRoomClick()
{
    const std::string code = _view ? _view->GetInviteCode() : std::string {};
    // The code is checked before the energy, so a player short of both is told about the code
    // first.
    if (code.empty()) {
        ShowToast("toast_empty_invite_code");
        return;
    }
    if (!HasEnoughEnergy()) {
        ShowToast("toast_not_enough_energy");
        return;
    }
    ClearSessionRemnants();
    OnJoinRoomRequest.Raise(code);
    // Both the subscription and the flag come before `JoinFriendRoom`: a result raised during that
    // call would otherwise go unheard, or be dropped by `EndJoining` as belonging to no join.
    SubscribeMatchingEvents();
    _isJoining = true;
    if (_popupEventChannel)
        _popupEventChannel->RequestPopupOpen(EPopupType::Popup_PhotonNetworkWaiting);
    if (_matchingService)
        _matchingService->JoinFriendRoom(code);
}

void UI_PhotonFriendMatchPopupController::SubscribeMatchingEvents()
{
    // Removing the handlers first keeps a second join click from registering them twice.
    UnsubscribeMatchingEvents();
    SetMatchingEventsSubscribed(true);
}

void UI_PhotonFriendMatchPopupController::UnsubscribeMatchingEvents()
{
    SetMatchingEventsSubscribed(false);
}

// One list serves both directions, so a handler added here is also removed on disable and at the
// end of a join.
void UI_PhotonFriendMatchPopupController::SetMatchingEventsSubscribed(bool subscribe)
{
    if (!_matchingService)
        return;
    Engine::SetSubscribed(_matchingService->OnMatchingSuccess(), subscribe, this,
        &UI_PhotonFriendMatchPopupController::HandleMatchingSuccess);
    Engine::SetSubscribed(_matchingService->OnFriendRoomJoinFailed(), subscribe, this,
        &UI_PhotonFriendMatchPopupController::HandleFriendRoomJoinFailed);
    Engine::SetSubscribed(_matchingService->OnMatchCompleteStarted(), subscribe, this,
        &UI_PhotonFriendMatchPopupController::HandleMatchCompleteStarted);
    Engine::SetSubscribed(_matchingService->OnFriendMatchConnectionLost(), subscribe, this,
        &UI_PhotonFriendMatchPopupController::HandleFriendMatchConnectionLost);
}

void UI_PhotonFriendMatchPopupController::SetCloseButtonsInteractable(bool interactable)
{
    for (const auto& button : _closeButton)
        if (button)
            button->SetInteractable(interactable);
}

bool UI_PhotonFriendMatchPopupController::EndJoining()
{
    if (!_isJoining)
        return false;
    // The flag drops on the first result, so a connection lost after a failed join gets false here
    // and shows no second toast.
    _isJoining = false;
    UnsubscribeMatchingEvents();
    return true;
}

void UI_PhotonFriendMatchPopupController::CloseWaitingPopup()
{
    if (_popupEventChannel)
        _popupEventChannel->RequestPopupClose(EPopupType::Popup_PhotonNetworkWaiting);
}

void UI_PhotonFriendMatchPopupController::HandleMatchingSuccess()
{
    // Unlike the failure handlers, this one leaves the waiting popup open while the game is
    // entered.
    if (EndJoining())
        FriendMatchGameStarter::EnterGame(_specEnergy);
}

void UI_PhotonFriendMatchPopupController::HandleFriendRoomJoinFailed(const std::string& reason)
{
    if (!EndJoining())
        return;
    CloseWaitingPopup();
    // The difficulty mismatch has its own text; any other reason is shown as an invalid code.
    ShowToast(reason == "difficulty_mismatch" ? "toast_friend_match_difficulty_mismatch" : "toast_invalid_invite_code");
}

void UI_PhotonFriendMatchPopupController::HandleMatchCompleteStarted()
{
    // Closing the popup now could reach the cancel in `OnDisable` and drop a match that is
    // completing. A lost connection turns the buttons back on.
    SetCloseButtonsInteractable(false);
}

void UI_PhotonFriendMatchPopupController::HandleFriendMatchConnectionLost(const std::string&)
{
    if (!EndJoining())
        return;
    CloseWaitingPopup();
    SetCloseButtonsInteractable(true);
    ShowToast("toast_matching_failed");
}

} // namespace Morvane::Template
