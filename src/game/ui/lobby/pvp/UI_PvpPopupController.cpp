/*
 * Runs the PvP popup from opening to the game scene. Setup draws placeholders and starts a rank
 * fetch, which a preloaded rank makes unnecessary; either source ends in ApplyRank. A start click
 * passes local checks, then an awaited maintenance check, then StartMatching, which hooks the
 * matching service's events and opens the matching popup. Success charges the fee and loads the
 * game, while failure, cancelling or the end of play time clears the PvP session. The minute tick
 * can close the popup or stop a search while it is open.
 */
#include "game/ui/lobby/pvp/UI_PvpPopupController.h"

#include "engine/base/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "game/backend/CavrixResponse.h"
#include "game/backend/api/CX.h"
#include "game/battle/bots/BotMatchSession.h"
#include "game/battle/rules/match/DungeonMatchSession.h"
#include "game/battle/rules/match/EMatchType.h"
#include "game/battle/rules/match/IdleMatchSession.h"
#include "game/battle/rules/match/PvpMatchSession.h"
#include "game/core/RLog.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/channels/SceneEventChannel.h"
#include "game/core/channels/TimeEventChannel.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/util/DamageFormatter.h"
#include "game/matchmaking/PhotonMatchSession.h"
#include "game/matchmaking/PhotonMatchingService.h"
#include "game/player/UserDataManager.h"
#include "game/player/journals/EntryFeeChargeLedger.h"
#include "game/player/journals/UserPendingEntryFeeModel.h"
#include "game/player/models/UserCurrencyModel.h"
#include "game/player/models/UserInGameModel.h"
#include "game/services/EEnergyMultiplyUseKind.h"
#include "game/services/pvp/IPvPSeasonService.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/dungeon/SpecData_Dungeon.h"
#include "game/tables/pvp/SpecData_PvPRankReward.h"
#include "game/tutorial/TutorialMatchSession.h"
#include "game/ui/lobby/match/UI_MatchingPopupController.h"
#include "game/ui/lobby/pvp/PvpMaintenanceGate.h"
#include "game/ui/lobby/pvp/UI_PvPPanelView.h"
#include "game/ui/toolkit/EToastType.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_PvpPopupController);

void UI_PvpPopupController::OnCreate()
{
    PopupBase::OnCreate();
    GlobalServiceLocator& global = GlobalServiceLocator::Instance();
    _userDataManager = global.Get<UserDataManager>();
    _seasonService = global.Get<IPvPSeasonService>();
    if (const Engine::Ref<EventHub> hub = EventHub::Instance()) {
        _toastEventChannel = hub->GetEvent<ToastEventChannel>();
        _sceneEventChannel = hub->GetEvent<SceneEventChannel>();
        _timeEventChannel = hub->GetEvent<TimeEventChannel>();
    }
    // The gate takes the time channel and season service as they are now, so it has to be built
    // after both lookups above.
    _seasonGate.emplace(_timeEventChannel, _seasonService);
    std::shared_ptr<SpecData_PvPRankReward> tiers;
    if (const Engine::Ref<ISpecDataService> specs = global.Get<ISpecDataService>()) {
        tiers = specs->Manager()->GetSpecData<SpecData_PvPRankReward>();
        if (const auto dungeons = specs->Manager()->GetSpecData<SpecData_Dungeon>())
            _pvpDungeonData = dungeons->GetDungeonByType(EDungeonType::PvP);
    }
    // Built even without a tier table, in which case it is handed a null pointer.
    _tierResolver.emplace(std::move(tiers));
}

void UI_PvpPopupController::OnEnable()
{
    PopupBase::OnEnable();
    if (_pvpPanelView)
        _pvpPanelView->OnClickGameStart.Subscribe(this, &UI_PvpPopupController::HandleGameStartClicked);
    if (_timeEventChannel)
        _timeEventChannel->OnMinuteChanged.Subscribe(this, &UI_PvpPopupController::HandleMinuteChanged);
}

void UI_PvpPopupController::OnDisable()
{
    if (_pvpPanelView)
        _pvpPanelView->OnClickGameStart.Unsubscribe(this, &UI_PvpPopupController::HandleGameStartClicked);
    if (_timeEventChannel)
        _timeEventChannel->OnMinuteChanged.Unsubscribe(this, &UI_PvpPopupController::HandleMinuteChanged);
    // Matching results no longer reach the popup once it is disabled, so a late success cannot
    // charge the fee or change the scene from here.
    UnhookMatchingEvents();
    PopupBase::OnDisable();
}

// Returns a reused popup to its unranked state. Must run before SetPreloadedRank, since it clears
// the flag and the values that ApplyRank sets.
void UI_PvpPopupController::Setup()
{
    _rankApplied = false;
    _isStartChecking = false;
    if (_seasonGate)
        _seasonGate->Reset();
    if (_pvpPanelView) {
        _pvpPanelView->UpdateEnterCurrency(_pvpDungeonData ? _pvpDungeonData->EnterCurrencyAmount : 0);
        _pvpPanelView->UpdateBattleScore(0);
        _pvpPanelView->UpdateRanking("-");
        // Until a rank arrives the player is shown in the lowest tier; with no tier known, the
        // empty key hides the icon.
        _pvpPanelView->UpdateTierIcon(_tierResolver && _tierResolver->GetLowestTier()
                ? _tierResolver->GetLowestTier()->RankIcon
                : std::string());
        Engine::DateTime now;
        // The close time is worked out from the current time, so without a clock reading the timer
        // is left untouched.
        if (_seasonService && _timeEventChannel && _timeEventChannel->TryGetNow(now))
            _pvpPanelView->SetSeasonRemainingTime(_seasonService->GetSeasonCloseUtc(now));
    }
    // Not awaited: the popup is usable with its placeholders while the fetch runs.
    FetchRankWhenOpenedAsync().Forget();
}

void UI_PvpPopupController::SetPreloadedRank(const std::optional<CX::PvpGetRankResponse>& data)
{
    if (data)
        ApplyRank(*data);
}

// Waits a frame, then asks the backend only if no rank has been applied meanwhile. The destroy
// token ends both waits with the popup, and the resulting cancellation is swallowed as a normal
// end.
Engine::Task<> UI_PvpPopupController::FetchRankWhenOpenedAsync()
{
    try {
        // A rank handed over by the opener arrives in the frame the popup opens.
        co_await Engine::NextFrame(DestroyToken());
        // Keeps a preloaded rank from being fetched a second time.
        if (_rankApplied)
            co_return;
        const CavrixResponse<CX::PvpGetRankResponse> answer = co_await CX::Pvp::GetRank(DestroyToken());
        // Maintenance is handled before the ordinary result check, because it closes the popup
        // instead of leaving the placeholders up.
        if (PvpMaintenanceGate::TryNotifyMaintenance(answer)) {
            Close();
            co_return;
        }
        // An OK answer with no body is not applied; the placeholders from Setup then stay.
        if (answer.isRspOK() && !answer.Raw.IsNull())
            ApplyRank(answer.Data);
    } catch (const Engine::OperationCanceled&) {
    }
}

// Shared by the preloaded and the fetched rank. The season service is updated first, so that the
// close time read from it further down belongs to the season in this answer.
void UI_PvpPopupController::ApplyRank(const CX::PvpGetRankResponse& data)
{
    // Set before anything else, so FetchRankWhenOpenedAsync sees it after its one-frame wait.
    _rankApplied = true;
    if (_seasonService)
        _seasonService->Apply(data.season, data.seasonEndTime, data.seasonRemainSeconds);
    // A player without a ranking entry counts as rank 0 with score 0, which is drawn as "-".
    const int ranking = data.myRanking ? static_cast<int>(data.myRanking->ranking) : 0;
    const int64_t score = data.myRanking ? data.myRanking->total_score : 0;
    if (_pvpPanelView) {
        Engine::DateTime now;
        if (_seasonService && _timeEventChannel && _timeEventChannel->TryGetNow(now))
            _pvpPanelView->SetSeasonRemainingTime(_seasonService->GetSeasonCloseUtc(now));
        _pvpPanelView->UpdateBattleScore(score);
        _pvpPanelView->UpdateRanking(ranking < 1 ? std::string("-") : DamageFormatter::ToDamageString(ranking));
        if (_tierResolver) {
            SpecRow<PvPRankRewardData> tier = _tierResolver->Resolve(ranking, score);
            // When rank and score match no tier, the lowest one is shown, as in Setup. Rank 0 with
            // score 0 is still passed to Resolve first.
            if (!tier)
                tier = _tierResolver->GetLowestTier();
            _pvpPanelView->UpdateTierIcon(tier ? tier->RankIcon : std::string());
        }
    }
    // Marked last, after the season's data has reached both the service and the panel.
    if (_seasonGate)
        _seasonGate->MarkApplied(static_cast<int>(data.season));
}

void UI_PvpPopupController::HandleGameStartClicked()
{
    // Looked up on the first click and then kept; a failed lookup is tried again on the next
    // click.
    if (!_matchingService)
        _matchingService = Engine::SceneManager::FindObjectOfType<PhotonMatchingService>(true);
    if (!_matchingService)
        RLog::LogError("PhotonMatchingService를 찾지 못했습니다 - 로비 씬에 서비스가 있는지 확인.",
            "PhotonMatching");
    // The entry gate comes before the data and currency checks, so a refused start ends here
    // without a currency toast.
    if (!_entryGate.TryStartGame())
        return;
    if (!_pvpDungeonData || !_matchingService) {
        RLog::LogError("[PvP] PvP 던전 데이터/매칭 서비스 미발견 - 스펙시트(EDungeonType.PvP 행) 및 로비 "
                       "PhotonMatchingService 확인.",
            "PvP");
        return;
    }
    // Only tests the balance; nothing is deducted until HandleMatchingSuccess. A missing user data
    // manager is treated like too little currency and gives the same toast.
    if (!_userDataManager
        || !_userDataManager->UserCurrencyModel()->EnoughCurrency(
            _pvpDungeonData->EnterCurrencyIndex, _pvpDungeonData->EnterCurrencyAmount)) {
        RequestToast(TOAST_KEY_NOT_ENOUGH);
        return;
    }
    StartWithMaintenanceCheckAsync().Forget();
}

// Asks the backend whether PvP is open, then starts matching. As the wait can be long, conditions
// tested at the click are tested again afterwards.
Engine::Task<> UI_PvpPopupController::StartWithMaintenanceCheckAsync()
{
    // Further clicks during the check are dropped, so one check cannot lead to two searches.
    if (_isStartChecking)
        co_return;
    _isStartChecking = true;
    try {
        const bool open = co_await PvpMaintenanceGate::TryStartGameAsync(DestroyToken());
        if (!open)
            Close();
        else if (GetNode().IsActiveInHierarchy() && _entryGate.TryStartGame())
            StartMatching();
    } catch (const Engine::OperationCanceled&) {
    }
    // Reached after a cancelled check too, so the next click is not blocked by it.
    _isStartChecking = false;
}

// Expects the dungeon data and matching service to be present, as HandleGameStartClicked has
// verified; both are used here without a check.
void UI_PvpPopupController::StartMatching()
{
    // Sessions of the other modes are cleared before the PvP one is set, so the game does not find
    // two modes active.
    BotMatchSession::Clear();
    PhotonMatchSession::Clear();
    TutorialMatchSession::Clear();
    DungeonMatchSession::Clear();
    IdleMatchSession::Clear();
    PvpMatchSession::SetActive(_pvpDungeonData->Idx);
    _isMatchCompleting = false;
    // Unhooking first keeps a repeated start from subscribing twice, which would run the success
    // handler, and its charge, twice.
    UnhookMatchingEvents();
    HookMatchingEvents();
    if (_popupEventChannel)
        _popupEventChannel->RequestPopupOpen(EPopupType::Popup_PhotonMatching,
            Callback<void(Engine::Ref<PopupBase>)>(this, &UI_PvpPopupController::HandleMatchingPopupOpened));
    // Started last, so that the handlers are already listening if the service reports a result at
    // once.
    _matchingService->StartPvpMatching();
}

void UI_PvpPopupController::HookMatchingEvents()
{
    if (!_matchingService)
        return;
    _matchingService->OnMatchingSuccess().Subscribe(this, &UI_PvpPopupController::HandleMatchingSuccess);
    _matchingService->OnMatchingFailed().Subscribe(this, &UI_PvpPopupController::HandleMatchingFailed);
    _matchingService->OnMatchCompleteStarted().Subscribe(this, &UI_PvpPopupController::HandleMatchCompleteStarted);
}

void UI_PvpPopupController::UnhookMatchingEvents()
{
    if (!_matchingService)
        return;
    _matchingService->OnMatchingSuccess().Unsubscribe(this, &UI_PvpPopupController::HandleMatchingSuccess);
    _matchingService->OnMatchingFailed().Unsubscribe(this, &UI_PvpPopupController::HandleMatchingFailed);
    _matchingService->OnMatchCompleteStarted().Unsubscribe(this, &UI_PvpPopupController::HandleMatchCompleteStarted);
}

void UI_PvpPopupController::HandleMatchingPopupOpened(Engine::Ref<PopupBase> popup)
{
    // A popup of another type, or none, is ignored; the search then runs without a cancel handler
    // from here.
    auto* opened = dynamic_cast<UI_MatchingPopupController*>(popup.TryGet());
    if (!opened)
        return;
    _matchingPopup = Engine::Ref<UI_MatchingPopupController>(opened);
    _matchingPopup->OnMatchingCancelled.Subscribe(this, &UI_PvpPopupController::HandleMatchingCancelled);
    _matchingPopup->OnClosePopup.Subscribe(this, &UI_PvpPopupController::HandleMatchingPopupClosed);
}

void UI_PvpPopupController::HandleMatchingPopupClosed()
{
    if (_matchingPopup)
        _matchingPopup->OnMatchingCancelled.Unsubscribe(this, &UI_PvpPopupController::HandleMatchingCancelled);
    _matchingPopup = {};
    // Once the matching popup is gone its search results are no longer acted on.
    UnhookMatchingEvents();
}

void UI_PvpPopupController::HandleMatchCompleteStarted()
{
    // From here on the match is being completed: the flag stops HandleMinuteChanged from
    // cancelling it, and the cancel button is disabled for the same reason.
    _isMatchCompleting = true;
    if (_matchingPopup && _matchingPopup->IsActiveAndEnabled())
        _matchingPopup->DisableCancelButton();
}

// Charges the fee, closes the matching popup, resets the in-game data and requests the game scene,
// in that order.
void UI_PvpPopupController::HandleMatchingSuccess()
{
    // Unhooked before the charge, so a second success event cannot charge again.
    UnhookMatchingEvents();
    const int index = _pvpDungeonData->EnterCurrencyIndex;
    const int64_t amount = _pvpDungeonData->EnterCurrencyAmount;
    // The fee is deducted by adding its negative: a cost of 5 is passed as -5, while the pending
    // fee and the ledger below record it as 5. Those records and the save follow only when the
    // deduction succeeded.
    if (_userDataManager
        && _userDataManager->UserCurrencyModel()->TryAddCurrencyAmount(index, -amount, "EnterPvp", __FILE__)) {
        _userDataManager->UserPendingEntryFeeModel()->Set(index, amount, static_cast<int>(EMatchType::PvP),
            static_cast<int>(EEnergyMultiplyUseKind::None));
        _userDataManager->EntryFeeChargeLedger()->RecordCharge(index, amount);
        // Requested after the pending fee and the ledger entry are set, and not awaited, so the
        // scene change does not wait for the server.
        _userDataManager->ForceServerSaveAsync(false).Forget();
    }
    if (_popupEventChannel)
        _popupEventChannel->RequestPopupClose(EPopupType::Popup_PhotonMatching);
    // Has to come before the scene request, so the new match does not start from the previous
    // game's data.
    if (_userDataManager)
        ResetDataKeepingDifficulty(*_userDataManager->UserInGameModel());
    if (_sceneEventChannel)
        _sceneEventChannel->RequestLoadSceneTransition(SCENE_GAME);
}

// The error text is not used; the player gets one general toast. No fee is returned, as none has
// been taken before success.
void UI_PvpPopupController::HandleMatchingFailed(const std::string&)
{
    UnhookMatchingEvents();
    PvpMatchSession::Clear();
    if (_popupEventChannel)
        _popupEventChannel->RequestPopupClose(EPopupType::Popup_PhotonMatching);
    RequestToast(TOAST_KEY_MATCH_FAILED);
}

// Used both for the player's cancel and for the end of play time. It leaves the event hooks alone;
// those are dropped when the matching popup closes.
void UI_PvpPopupController::HandleMatchingCancelled()
{
    if (_matchingService)
        _matchingService->CancelMatching();
    PvpMatchSession::Clear();
}

// Tests two limits each minute: a blocked entry closes this popup, while ended play time stops
// only a running search.
void UI_PvpPopupController::HandleMinuteChanged(const Engine::DateTime& now)
{
    if (_entryGate.TryNotifyBlocked(now)) {
        Close();
        return;
    }
    // The gate is asked last on purpose: the earlier conditions cut the test short, so its
    // play-ended notice is not triggered without an open search or while a match is completing.
    if (_matchingPopup && _matchingPopup->IsActiveAndEnabled() && !_isMatchCompleting
        && _entryGate.TryNotifyPlayEnded(now)) {
        HandleMatchingCancelled();
        if (_popupEventChannel)
            _popupEventChannel->RequestPopupClose(EPopupType::Popup_PhotonMatching);
    }
}

void UI_PvpPopupController::RequestToast(const char* key) const
{
    if (_toastEventChannel)
        _toastEventChannel->RequestToastOpen(EToastType::Toast_Negative, key, {});
}

} // namespace Morvane::Template
