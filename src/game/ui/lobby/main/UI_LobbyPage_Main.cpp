/*
 * Drives a stage start as a chain of callbacks. HandleStageStartButton begins it, StartMatching
 * chooses the route, and both the bot and the relay route end in HandleMatchingSuccess or
 * HandleMatchingFailed. _isStartingGame blocks further starts meanwhile, so a path that ends the
 * attempt has to clear it. Matching subscriptions last for one attempt: UnregisterMatchingEvents
 * runs before new ones are made and again when an outcome arrives. _selectStage is static and
 * holds the numeric value of an EDifficultyLevel, shared by all instances of the page.
 */
#include "game/ui/lobby/main/UI_LobbyPage_Main.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/battle/rules/match/EMatchType.h"
#include "game/battle/rules/match/IdleMatchSession.h"
#include "game/battle/rules/match/PvpMatchSession.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/channels/StageEventChannel.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/core/sound/ISoundService.h"
#include "game/matchmaking/BotMatchingService.h"
#include "game/matchmaking/PhotonMatchSession.h"
#include "game/matchmaking/PhotonMatchingService.h"
#include "game/player/UserDataManager.h"
#include "game/player/journals/EntryFeeChargeLedger.h"
#include "game/player/journals/UserPendingEntryFeeModel.h"
#include "game/player/models/UserCurrencyModel.h"
#include "game/player/models/UserInGameModel.h"
#include "game/player/models/UserInGameRecordModel.h"
#include "game/scenes/SceneLoadButton.h"
#include "game/services/IEnergyMultiplierService.h"
#include "game/services/IServerStatusService.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/reward/SpecData_CurrencyDef.h"
#include "game/tables/reward/SpecData_EnergyDef.h"
#include "game/tutorial/TutorialMatchSession.h"
#include "game/ui/lobby/main/UI_LobbyEnergyMultiplierController.h"
#include "game/ui/lobby/main/UI_LobbyPage_MainView.h"
#include "game/ui/lobby/match/UI_MatchingPopupController.h"
#include "game/ui/toolkit/EPopupType.h"
#include "game/ui/toolkit/EToastType.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_LobbyPage_Main);

void UI_LobbyPage_Main::OnCreate()
{
    const Engine::Ref<EventHub> hub = EventHub::Instance();
    _stageEventChannel = hub->GetEvent<StageEventChannel>();
    _popupEventChannel = hub->GetEvent<PopupEventChannel>();
    _toastEventChannel = hub->GetEvent<ToastEventChannel>();
    GlobalServiceLocator& global = GlobalServiceLocator::Instance();
    _userDataManager = global.Get<UserDataManager>();
    _soundService = global.Get<ISoundService>();
    _serverStatusService = global.Get<IServerStatusService>();
    if (const Engine::Ref<ISpecDataService> specs = global.Get<ISpecDataService>()) {
        _specEnergy = specs->Manager()->GetSpecData<SpecData_EnergyDef>();
        _specCurrency = specs->Manager()->GetSpecData<SpecData_CurrencyDef>();
    }
    // This index is used for the balance check, the charge and the journals alike; without the
    // currency table it stays 0.
    if (_specCurrency)
        _energyCurrencyIndex = _specCurrency->ConvertType(ECurrencyType::Energy);
}

void UI_LobbyPage_Main::OnEnable()
{
    if (_view)
        _view->OnStageStartButtonClick.Subscribe(this, &UI_LobbyPage_Main::HandleStageStartButton);
    if (_userDataManager && _userDataManager->UserInGameModel())
        _userDataManager->UserInGameModel()->OnDifficultyChanged.Subscribe(
            this, &UI_LobbyPage_Main::HandleDifficultyChanged);
    // Null until Initialize has run, so this restores the subscription only on later enables.
    if (_energyMultiplierService)
        _energyMultiplierService->OnMultiplierChanged().Subscribe(
            this, &UI_LobbyPage_Main::HandleEnergyMultiplierChanged);
}

void UI_LobbyPage_Main::OnDisable()
{
    if (_view)
        _view->OnStageStartButtonClick.Unsubscribe(this, &UI_LobbyPage_Main::HandleStageStartButton);
    if (_userDataManager && _userDataManager->UserInGameModel())
        _userDataManager->UserInGameModel()->OnDifficultyChanged.Unsubscribe(
            this, &UI_LobbyPage_Main::HandleDifficultyChanged);
    if (_energyMultiplierService)
        _energyMultiplierService->OnMultiplierChanged().Unsubscribe(
            this, &UI_LobbyPage_Main::HandleEnergyMultiplierChanged);
    // A matching result that arrives after the page is disabled must not charge the player or load
    // a scene from here.
    UnregisterMatchingEvents();
    _isStartingGame = false;
}

void UI_LobbyPage_Main::Initialize()
{
    // Same order as in the multiplier controller: leave the old service before the reference may
    // change, then join the new one.
    if (_energyMultiplierService)
        _energyMultiplierService->OnMultiplierChanged().Unsubscribe(
            this, &UI_LobbyPage_Main::HandleEnergyMultiplierChanged);
    if (SceneServiceLocator* locator = SceneServiceLocator::Instance())
        _energyMultiplierService = locator->Get<IEnergyMultiplierService>();
    if (_energyMultiplierService)
        _energyMultiplierService->OnMultiplierChanged().Subscribe(
            this, &UI_LobbyPage_Main::HandleEnergyMultiplierChanged);
    if (_energyMultiplierUI)
        _energyMultiplierUI->Initialize();
    if (_userDataManager) {
        const EDifficultyLevel difficulty = _difficultySeedResolver.Resolve(*_userDataManager->UserInGameRecordModel());
        // Set directly, so the selection is right whether or not SetDifficulty raises a change
        // event.
        _selectStage = static_cast<int>(difficulty);
        _userDataManager->UserInGameModel()->SetDifficulty(difficulty);
    }
    // Comes last because the price is read from the service fetched above.
    UpdateEnterCurrency();
}

void UI_LobbyPage_Main::Refresh(int stage)
{
    // The stage number is stored unchecked and cast back to EDifficultyLevel in
    // HandleMatchingSuccess, so callers must pass a value of that enum.
    _selectStage = stage;
    UpdateEnterCurrency();
}

void UI_LobbyPage_Main::UpdateEnterCurrency()
{
    if (_view && _energyMultiplierService)
        _view->UpdateEnterCurrency(_energyMultiplierService->GetEntryCost());
}

void UI_LobbyPage_Main::HandleDifficultyChanged(const EDifficultyLevel& difficulty)
{
    // None is no playable choice, so the previous selection and price stay.
    if (difficulty == EDifficultyLevel::None)
        return;
    _selectStage = static_cast<int>(difficulty);
    UpdateEnterCurrency();
}

void UI_LobbyPage_Main::HandleEnergyMultiplierChanged(const int&)
{
    UpdateEnterCurrency();
}

// Compares only and spends nothing; the charge comes later in HandleMatchingSuccess. A balance
// equal to the cost is enough: with a cost of 10, a balance of 10 passes and 9 shows the toast.
// Missing user data counts as a balance of 0, a missing multiplier service as a cost of 0.
bool UI_LobbyPage_Main::CheckEnergy()
{
    const int cost = _energyMultiplierService ? _energyMultiplierService->GetEntryCost() : 0;
    const int64_t balance
        = _userDataManager ? _userDataManager->UserCurrencyModel()->GetCurrencyAmount(_energyCurrencyIndex) : 0;
    if (balance >= cost)
        return true;
    if (_toastEventChannel)
        _toastEventChannel->RequestToastOpen(EToastType::Toast_Negative, "toast_not_enough_energy", {});
    return false;
}

void UI_LobbyPage_Main::HandleStageStartButton()
{
    // The energy check runs first, so a player short of energy gets the toast even while a start
    // is under way.
    if (!CheckEnergy() || _isStartingGame)
        return;
    // Set before the coroutine begins, so a second tap during the session check is dropped.
    _isStartingGame = true;
    StartWithSessionCheckAsync().Forget();
}

Engine::Task<> UI_LobbyPage_Main::StartWithSessionCheckAsync()
{
    // Without a status service the session counts as invalid and no match starts.
    const bool valid = _serverStatusService ? co_await _serverStatusService->CheckSessionAsync() : false;
    // The page may be destroyed while the check is suspended, so this test must come before any
    // member is used.
    if (IsDestroyed())
        co_return;
    if (!valid) {
        // Lets the player tap again after a failed check.
        _isStartingGame = false;
        co_return;
    }
    if (_soundService)
        _soundService->PlayAsync(ESoundType::SFX_Lobby_Battle_Click, true, false, false, 0.9f, 0.6f).Forget();
    StartMatching();
}

void UI_LobbyPage_Main::StartMatching()
{
    if (_botMatchingService)
        _botMatchingService->ResetBotMatch();
    // These sessions are static, so marks from an earlier match would survive into this one.
    // HandleMatchingSuccess reads BotMatchSession to choose the match type, and the matching popup
    // reads PvpMatchSession to choose what it shows.
    BotMatchSession::Clear();
    PhotonMatchSession::Clear();
    TutorialMatchSession::Clear();
    PvpMatchSession::Clear();
    IdleMatchSession::Clear();
    // Removes what an earlier attempt may have left, so that no handler is attached twice and one
    // success cannot run twice.
    UnregisterMatchingEvents();
    // Needed on both routes: the first-play bot below reports through these events, and so does
    // the bot that replaces a timed-out search.
    if (_botMatchingService) {
        _botMatchingService->OnBotMatchingSuccess.Subscribe(this, &UI_LobbyPage_Main::HandleBotMatchingSuccess);
        _botMatchingService->OnBotMatchingFailed.Subscribe(this, &UI_LobbyPage_Main::HandleMatchingFailed);
    }
    if (_botMatchingService && BotMatchingService::IsFirstPlayMatch()) {
        // A player new to the stage gets a bot partner at once, without the matching popup.
        _botMatchingService->TriggerBotFallback(BotDifficulty::Normal, true);
        return;
    }
    // No result can arrive without the service, so the start guard is released here.
    if (!_matchingService) {
        _isStartingGame = false;
        return;
    }
    // All four are attached before StartRandomMatching, so a result raised during that call still
    // reaches its handler.
    _matchingService->OnMatchingSuccess().Subscribe(this, &UI_LobbyPage_Main::HandleMatchingSuccess);
    _matchingService->OnMatchingFailed().Subscribe(this, &UI_LobbyPage_Main::HandleMatchingFailed);
    _matchingService->OnMatchingTimeout().Subscribe(this, &UI_LobbyPage_Main::HandleMatchingTimeout);
    _matchingService->OnMatchCompleteStarted().Subscribe(this, &UI_LobbyPage_Main::HandleMatchCompleteStarted);
    if (_popupEventChannel)
        _popupEventChannel->RequestPopupOpen(EPopupType::Popup_PhotonMatching,
            Callback<void(Engine::Ref<PopupBase>)>(this, &UI_LobbyPage_Main::HandleMatchingPopupOpened));
    _matchingService->StartRandomMatching();
}

void UI_LobbyPage_Main::HandleMatchingPopupOpened(Engine::Ref<PopupBase> popup)
{
    // The callback receives the base popup type; an empty reference or another kind of popup gives
    // null and is ignored.
    auto* opened = dynamic_cast<UI_MatchingPopupController*>(popup.TryGet());
    if (!opened)
        return;
    const Engine::Ref<UI_MatchingPopupController> matching(opened);
    // Kept so that HandleMatchCompleteStarted can reach the open popup.
    _matchingPopup = matching;
    matching->OnMatchingCancelled.Subscribe(this, &UI_LobbyPage_Main::HandleMatchingCancelled);
    matching->OnClosePopup.Subscribe(this, &UI_LobbyPage_Main::HandleMatchingPopupClosed);
}

// Runs for any close, including those requested after success or failure, so its cleanup may
// repeat what the result handler has already done.
void UI_LobbyPage_Main::HandleMatchingPopupClosed()
{
    if (_matchingPopup)
        _matchingPopup->OnMatchingCancelled.Unsubscribe(this, &UI_LobbyPage_Main::HandleMatchingCancelled);
    _matchingPopup = {};
    UnregisterMatchingEvents();
    _isStartingGame = false;
}

void UI_LobbyPage_Main::HandleMatchCompleteStarted()
{
    // Once completion has begun the player can no longer back out. DisableCancelButton also stops
    // the popup's timer.
    if (_matchingPopup && _matchingPopup->IsActiveAndEnabled())
        _matchingPopup->DisableCancelButton();
}

void UI_LobbyPage_Main::HandleMatchingTimeout()
{
    if (!_botMatchingService)
        return;
    // Must precede CancelMatching, since closing the room needs a client that is still in it. The
    // bot subscriptions from StartMatching remain, so the fallback's result arrives through them.
    CloseCurrentRoomIfMaster();
    if (_matchingService)
        _matchingService->CancelMatching();
    _botMatchingService->TriggerBotFallback(BotDifficulty::Normal, false);
}

// Only the master client changes the room state. The request is not awaited, so the caller goes
// straight on to cancel.
void UI_LobbyPage_Main::CloseCurrentRoomIfMaster()
{
    const Engine::Ref<Relay::RelayClient> client = _matchingService ? _matchingService->Client() : nullptr;
    if (client && client->InRoom() && client->IsMasterClient())
        client->SetRoomStateAsync(false, false).Forget();
}

void UI_LobbyPage_Main::HandleMatchingCancelled()
{
    if (_matchingService)
        _matchingService->CancelMatching();
    // Subscriptions are not removed here; the popup closes right after raising this event, and
    // HandleMatchingPopupClosed removes them.
    _isStartingGame = false;
}

// Mirrors the subscriptions made in StartMatching for both services, so a handler added there
// needs its counterpart here. The popup's own events are not covered.
void UI_LobbyPage_Main::UnregisterMatchingEvents()
{
    if (_matchingService) {
        _matchingService->OnMatchingSuccess().Unsubscribe(this, &UI_LobbyPage_Main::HandleMatchingSuccess);
        _matchingService->OnMatchingFailed().Unsubscribe(this, &UI_LobbyPage_Main::HandleMatchingFailed);
        _matchingService->OnMatchingTimeout().Unsubscribe(this, &UI_LobbyPage_Main::HandleMatchingTimeout);
        _matchingService->OnMatchCompleteStarted().Unsubscribe(this, &UI_LobbyPage_Main::HandleMatchCompleteStarted);
    }
    if (!_botMatchingService)
        return;
    _botMatchingService->OnBotMatchingSuccess.Unsubscribe(this, &UI_LobbyPage_Main::HandleBotMatchingSuccess);
    _botMatchingService->OnBotMatchingFailed.Unsubscribe(this, &UI_LobbyPage_Main::HandleMatchingFailed);
}

// The profiles are not needed here, because HandleMatchingSuccess recognises a bot match by
// BotMatchSession::IsActive.
void UI_LobbyPage_Main::HandleBotMatchingSuccess(const BotProfile&, const BotBehaviorProfile&)
{
    HandleMatchingSuccess();
}

void UI_LobbyPage_Main::HandleMatchingSuccess()
{
    // Comes first so that a second success event for the same attempt cannot charge the fee again.
    UnregisterMatchingEvents();
    // Read once, before ConsumeUse, so the fee and the multiplier handed to the battle are the
    // same value.
    const int multiplier = _energyMultiplierService ? _energyMultiplierService->Multiplier() : 1;
    const auto energyRow = _specEnergy ? _specEnergy->Data() : SpecRow<EnergyDefData> {};
    // Widened to 64 bits before multiplying. A multiplier of 3 with an EnergyCost of 5 gives 15,
    // applied to the balance as -15; a missing energy row gives 0.
    const int64_t amount = static_cast<int64_t>(multiplier) * (energyRow ? energyRow->EnergyCost : 0);
    if (_userDataManager
        && _userDataManager->UserCurrencyModel()->TryAddCurrencyAmount(
            _energyCurrencyIndex, -amount, "StartGame", __FILE__)) {
        // Reached only once the fee has been taken, so a refused charge neither uses up a boosted
        // entry nor writes a journal record.
        const EEnergyMultiplyUseKind useKind
            = _energyMultiplierService ? _energyMultiplierService->ConsumeUse() : EEnergyMultiplyUseKind::None;
        const EMatchType matchType = BotMatchSession::IsActive() ? EMatchType::Bot : EMatchType::Multi;
        // The pending record keeps the amount, match type and use kind together. It and the ledger
        // entry are written before the save is requested, so they are in place when it begins.
        _userDataManager->UserPendingEntryFeeModel()->Set(
            _energyCurrencyIndex, amount, static_cast<int>(matchType), static_cast<int>(useKind));
        _userDataManager->EntryFeeChargeLedger()->RecordCharge(_energyCurrencyIndex, amount);
        _userDataManager->ForceServerSaveAsync(false).Forget();
    }
    // Also requested on the first-play bot route, where this page opened no popup.
    if (_popupEventChannel)
        _popupEventChannel->RequestPopupClose(EPopupType::Popup_PhotonMatching);
    _isStartingGame = false;
    const auto difficulty = static_cast<EDifficultyLevel>(_selectStage);
    if (_userDataManager) {
        // The reset comes before the two setters so that it cannot wipe the difficulty and
        // multiplier chosen for this match.
        _userDataManager->UserInGameModel()->ResetData();
        _userDataManager->UserInGameModel()->SetDifficulty(difficulty);
        _userDataManager->UserInGameModel()->SetEnergyMultiplier(multiplier);
    }
    if (_sceneLoadButton)
        _sceneLoadButton->SceneLoad();
    if (_stageEventChannel)
        _stageEventChannel->StageStart(_selectStage);
}

// Serves relay and bot failures alike. The reason text is ignored and the player sees one general
// message; no fee has been taken at this point.
void UI_LobbyPage_Main::HandleMatchingFailed(const std::string&)
{
    UnregisterMatchingEvents();
    _isStartingGame = false;
    if (_popupEventChannel)
        _popupEventChannel->RequestPopupClose(EPopupType::Popup_PhotonMatching);
    if (_toastEventChannel)
        _toastEventChannel->RequestToastOpen(EToastType::Toast_Negative, "toast_matching_failed", {});
}

} // namespace Morvane::Template
