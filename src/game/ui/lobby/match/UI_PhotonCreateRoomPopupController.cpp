#include "game/ui/lobby/match/UI_PhotonCreateRoomPopupController.h"

#include "engine/base/Waits.h"
#include "engine/device/Clipboard.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "game/core/RLog.h"
#include "game/core/channels/NetworkLifecycleEventChannel.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/matchmaking/FriendMatchGameStarter.h"
#include "game/matchmaking/PhotonMatchingService.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserInGameModel.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/reward/SpecData_EnergyDef.h"
#include "game/ui/lobby/main/UI_LobbyDifficultyController.h"
#include "game/ui/lobby/match/UI_PhotonCreateRoomPopupView.h"
#include "game/ui/toolkit/EToastType.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_PhotonCreateRoomPopupController);

void UI_PhotonCreateRoomPopupController::OnCreate()
{
    _userDataManager = GlobalServiceLocator::Instance().Get<UserDataManager>();
}

void UI_PhotonCreateRoomPopupController::Setup()
{
    if (const auto specs = GlobalServiceLocator::Instance().Get<ISpecDataService>())
        _specEnergy = specs->Manager()->GetSpecData<SpecData_EnergyDef>();
    _roomCode.clear();
    _isStartingGame = false;
    if (!_view)
        return;
    _view->SetRoomCode({});
    _view->SetWaiting();
    const EDifficultyLevel difficulty = _userDataManager && _userDataManager->UserInGameModel()
        ? _userDataManager->UserInGameModel()->Difficulty()
        : EDifficultyLevel::None;
    _view->SetDifficultyKey(UI_LobbyDifficultyController::GetTitleKey(difficulty));
    // The popup opens a few frames after the room was asked for: a room made in that time is shown at once, since
    // its code was told before the popup was listening.
    if (_matchingService && _matchingService->IsFriendMatching() && !_matchingService->IsFriendRoomGuest()
        && _matchingService->IsWaitingForPlayers() && !_matchingService->FriendRoomCode().empty())
        HandleFriendRoomCreated(_matchingService->FriendRoomCode());
    // Likewise a room that could not be made in that time: its failure was told before the popup was listening.
    // The room is asked for in the frame the popup is, so the service is asked a frame later.
    CloseIfRoomFailedBeforeOpenAsync().Forget();
}

Engine::Task<> UI_PhotonCreateRoomPopupController::CloseIfRoomFailedBeforeOpenAsync()
{
    if (!co_await Engine::NextFrame(DestroyToken()).SuppressCancellation())
        co_return;
    // A host's room that failed stays a friend matching that no longer matches; one that was cancelled or that
    // completes is no friend matching any more.
    if (_isStartingGame || !_roomCode.empty() || !GetNode().IsActiveInHierarchy() || !_matchingService
        || !_matchingService->IsFriendMatching() || _matchingService->IsFriendRoomGuest()
        || _matchingService->IsMatching())
        co_return;
    HandleRoomLost("friend_room_failed_before_open");
}

void UI_PhotonCreateRoomPopupController::OnEnable()
{
    _matchingService = Engine::SceneManager::FindObjectOfType<PhotonMatchingService>();
    if (!_matchingService)
        RLog::LogError("PhotonMatchingService를 찾지 못했습니다 - 로비 씬에 서비스가 있는지 확인.", "Photon");
    if (_view)
        _view->OnCopyCodeClick.Subscribe(this, &UI_PhotonCreateRoomPopupController::HandleCopyCode);
    if (!_matchingService)
        return;
    _matchingService->OnFriendRoomCreated().Subscribe(
        this, &UI_PhotonCreateRoomPopupController::HandleFriendRoomCreated);
    _matchingService->OnFriendRoomRecovering().Subscribe(
        this, &UI_PhotonCreateRoomPopupController::HandleFriendRoomRecovering);
    _matchingService->OnMatchingSuccess().Subscribe(this, &UI_PhotonCreateRoomPopupController::HandleMatchingSuccess);
    _matchingService->OnMatchCompleteStarted().Subscribe(
        this, &UI_PhotonCreateRoomPopupController::HandleMatchCompleteStarted);
    _matchingService->OnMatchingFailed().Subscribe(this, &UI_PhotonCreateRoomPopupController::HandleRoomLost);
    _matchingService->OnFriendMatchConnectionLost().Subscribe(
        this, &UI_PhotonCreateRoomPopupController::HandleRoomLost);
    // Offline, the room is given up at once (the matching is cancelled as every matching is), rather than show a
    // code nobody can reach until the relay's connection times out.
    _lifecycleChannel = EventHub::Instance()->GetEvent<NetworkLifecycleEventChannel>();
    if (_lifecycleChannel)
        _lifecycleChannel->OnInternetReachabilityLost.Subscribe(
            this, &UI_PhotonCreateRoomPopupController::HandleReachabilityLost);
}

void UI_PhotonCreateRoomPopupController::OnDisable()
{
    if (_view)
        _view->OnCopyCodeClick.Unsubscribe(this, &UI_PhotonCreateRoomPopupController::HandleCopyCode);
    if (_lifecycleChannel)
        _lifecycleChannel->OnInternetReachabilityLost.Unsubscribe(
            this, &UI_PhotonCreateRoomPopupController::HandleReachabilityLost);
    _lifecycleChannel = {};
    if (!_matchingService)
        return;
    _matchingService->OnFriendRoomCreated().Unsubscribe(
        this, &UI_PhotonCreateRoomPopupController::HandleFriendRoomCreated);
    _matchingService->OnFriendRoomRecovering().Unsubscribe(
        this, &UI_PhotonCreateRoomPopupController::HandleFriendRoomRecovering);
    _matchingService->OnMatchingSuccess().Unsubscribe(this, &UI_PhotonCreateRoomPopupController::HandleMatchingSuccess);
    _matchingService->OnMatchCompleteStarted().Unsubscribe(
        this, &UI_PhotonCreateRoomPopupController::HandleMatchCompleteStarted);
    _matchingService->OnMatchingFailed().Unsubscribe(this, &UI_PhotonCreateRoomPopupController::HandleRoomLost);
    _matchingService->OnFriendMatchConnectionLost().Unsubscribe(
        this, &UI_PhotonCreateRoomPopupController::HandleRoomLost);
    // Closing the waiting room abandons the friend room, unless the game is already on its way.
    if (!_isStartingGame && _matchingService->IsMatching())
        _matchingService->CancelMatching();
}

void UI_PhotonCreateRoomPopupController::HandleFriendRoomCreated(const std::string& code)
{
    _roomCode = code;
    if (_view)
        _view->SetRoomCode(code);
}

void UI_PhotonCreateRoomPopupController::HandleFriendRoomRecovering()
{
    _roomCode.clear();
    if (_view)
        _view->SetRoomCode({});
}

void UI_PhotonCreateRoomPopupController::HandleCopyCode()
{
    if (!_roomCode.empty())
        Engine::Clipboard::SetText(_roomCode);
}

void UI_PhotonCreateRoomPopupController::HandleMatchingSuccess()
{
    if (_isStartingGame)
        return;
    _isStartingGame = true;
    if (_view)
        _view->SetJoined();
    if (_popupEventChannel)
        _popupEventChannel->RequestPopupOpen(EPopupType::Popup_PhotonNetworkWaiting);
    StartGameAfterDelayAsync().Forget();
}

Engine::Task<> UI_PhotonCreateRoomPopupController::StartGameAfterDelayAsync()
{
    if (!co_await Engine::Delay(_gameStartDelay, DestroyToken()).SuppressCancellation())
        co_return;
    if (!_isStartingGame || !GetNode().IsActiveInHierarchy())
        co_return;
    OnGameStartReady.Raise();
    FriendMatchGameStarter::EnterGame(_specEnergy);
}

void UI_PhotonCreateRoomPopupController::HandleReachabilityLost()
{
    if (!_isStartingGame)
        HandleRoomLost("internet_unreachable");
}

void UI_PhotonCreateRoomPopupController::HandleRoomLost(const std::string&)
{
    _isStartingGame = false;
    if (_popupEventChannel) {
        _popupEventChannel->RequestPopupClose(EPopupType::Popup_PhotonNetworkWaiting);
        _popupEventChannel->RequestPopupClose(EPopupType::Popup_PhotonCreateRoom);
    }
    if (const auto toasts = EventHub::Instance()->GetEvent<ToastEventChannel>())
        toasts->RequestToastOpen(EToastType::Toast_Negative, "toast_matching_failed", {});
}

} // namespace Morvane::Template
