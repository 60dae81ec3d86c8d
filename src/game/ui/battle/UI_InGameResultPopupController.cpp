/*
 * Carries a match from its result to the return to the lobby. SetGameResult settles the outcome in
 * fields, captures the opponent, closes the session and sends the stage report. OnShow fades in
 * and then opens the body; the result may arrive before or after that, and _hasPendingViewBind
 * lets whichever comes last fill the view through BindResult. A finished ad rebuilds the reward
 * basket at the doubled rate. QuitAsync then saves records and rewards in separate guarded steps
 * before it loads the next scene.
 */
#include "game/ui/battle/UI_InGameResultPopupController.h"

#include "engine/base/NumberFormat.h"
#include "engine/base/Rounding.h"
#include "engine/base/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "game/backend/api/CX.h"
#include "game/battle/bots/BotMatchSession.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/communication/InGameChatService.h"
#include "game/battle/rules/communication/MatchChatReportBuilder.h"
#include "game/battle/rules/flow/BattleOwnerLevelCollector.h"
#include "game/battle/rules/flow/IAdditionalMissionTracker.h"
#include "game/battle/rules/flow/IBattleCommandRecorder.h"
#include "game/battle/rules/flow/IDpmService.h"
#include "game/battle/rules/flow/IPingStatsService.h"
#include "game/battle/rules/match/MatchSessionType.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/stats/SlotBonusSnapshot.h"
#include "game/core/RLog.h"
#include "game/core/channels/TimeScaleEventChannel.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/core/tween/TweenExtensions.h"
#include "game/matchmaking/PhotonMatchSession.h"
#include "game/player/UserDataManager.h"
#include "game/player/hero/UserCommanderSkinModel.h"
#include "game/player/hero/UserHeroModel.h"
#include "game/player/hero/UserHeroSkinModel.h"
#include "game/player/journals/PaidResultJournal.h"
#include "game/player/journals/UserNetworkSessionModel.h"
#include "game/player/journals/UserPendingResultModel.h"
#include "game/player/lobby/UserLobbyRewardModel.h"
#include "game/player/models/UserInGameModel.h"
#include "game/player/models/UserInGameRecordModel.h"
#include "game/player/models/UserInfoModel.h"
#include "game/player/models/UserStageRecordModel.h"
#include "game/player/profile/PlayerLooks.h"
#include "game/player/profile/UserProfileModel.h"
#include "game/player/spell/UserSpellModel.h"
#include "game/scenes/SceneLoadButton.h"
#include "game/services/IRewardService.h"
#include "game/services/ads/AppLovinManager.h"
#include "game/services/analytics/EventLoggers.h"
#include "game/services/missions/IMissionService.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/spell/SpecData_Spell.h"
#include "game/tables/stage/SpecData_DifficultyRewardBox.h"
#include "game/tutorial/TutorialMatchSession.h"
#include "game/ui/battle/ElementalMissionPayloadBuilder.h"
#include "game/ui/battle/OpponentReportRequester.h"
#include "game/ui/battle/ResultOpponentSnapshot.h"
#include "game/ui/battle/UI_InGameResultPopupView.h"
#include "game/ui/lobby/rewardbox/DifficultyRewardBoxDropRoller.h"
#include "game/ui/lobby/rewardbox/DifficultyRewardBoxLimiter.h"
#include "game/ui/lobby/rewardbox/DifficultyRewardBoxSetting.h"
#include "game/ui/lobby/stage/UI_StageInfo_RewardPanel.h"
#include "game/ui/toolkit/popup/ActivePopupRegistry.h"
#include "lockstep/Frame.h"
#include "relay/RelayClient.h"
#include "simulation/state/MatchGlobals.h"
#include "simulation/state/RuntimePlayer.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_InGameResultPopupController);

namespace {

constexpr const char* LogTag = "InGameResult";
constexpr const char* AdsPlacement = "InGameRewardBonus";
constexpr int32_t QuitDelayMs = 100;
constexpr float FirstPlayHpShare = 0.1f;

} // namespace

UI_InGameResultPopupController::UI_InGameResultPopupController()
    : _reportRequester(Engine::New<OpponentReportRequester>())
{
}

UI_InGameResultPopupController::~UI_InGameResultPopupController() = default;

void UI_InGameResultPopupController::OnCreate()
{
    PopupBase::OnCreate();
    _userDataManager = GlobalServiceLocator::Instance().Get<UserDataManager>();
    _toastEventChannel = EventHub::Instance()->GetEvent<ToastEventChannel>();
    _timeScaleEventChannel = EventHub::Instance()->GetEvent<TimeScaleEventChannel>();
    const auto tables = GlobalServiceLocator::Instance().Get<ISpecDataService>();
    _boxSpec = tables ? tables->GetSpecData<SpecData_DifficultyRewardBox>() : nullptr;
    _difficultyRewardBoxSetting = Engine::New<DifficultyRewardBoxSetting>();
    const Engine::Ref<DifficultyRewardBoxSetting> setting(_difficultyRewardBoxSetting);
    // Limiter and roller are built on the same setting object, which this controller owns. Either
    // table or reward model may be null here and is handed on as it is.
    _boxLimiter = std::make_unique<DifficultyRewardBoxLimiter>(_boxSpec,
        _userDataManager ? _userDataManager->UserLobbyRewardModel() : Engine::Ref<UserLobbyRewardModel>(), setting);
    _boxDropRoller = std::make_unique<DifficultyRewardBoxDropRoller>(_boxSpec, setting);
    if (_rewardPanel) {
        // Leaves a box out when its limit is reached or its drop roll failed. The lambda uses the
        // limiter and the roller without a null check, so both have to be built before the panel
        // can call it.
        _rewardPanel->SetRewardExcludeFilter(
            [this](int index) { return _boxLimiter->IsLimitReached(index) || _boxDropRoller->IsDropFailed(index); });
        _rewardPanel->SetBonusExcludeFilter([this](int index) { return _boxSpec && _boxSpec->IsBoxCurrency(index); });
    }
}

void UI_InGameResultPopupController::OnEnable()
{
    PopupBase::OnEnable();
    if (_view) {
        _view->OnQuitButtonClick.Subscribe(this, &UI_InGameResultPopupController::HandleQuitButtonClick);
        _view->OnAdsButtonClick.Subscribe(this, &UI_InGameResultPopupController::HandleAdsButtonClick);
        _view->OnReportButtonClick.Subscribe(this, &UI_InGameResultPopupController::HandleReportButtonClick);
    }
    // Ties the ads button to the stored count, so a change made elsewhere also refreshes it.
    if (_userDataManager && _userDataManager->UserInGameRecordModel())
        _userDataManager->UserInGameRecordModel()->OnShowAdsCountChanged.Subscribe(
            this, &UI_InGameResultPopupController::HandleShowAdsCountChanged);
}

// Mirrors OnEnable: each subscription made there is removed here under the same null checks, so
// disabling and enabling again does not leave a handler registered twice. The base class goes last
// here, as it went first there.
void UI_InGameResultPopupController::OnDisable()
{
    if (_view) {
        _view->OnQuitButtonClick.Unsubscribe(this, &UI_InGameResultPopupController::HandleQuitButtonClick);
        _view->OnAdsButtonClick.Unsubscribe(this, &UI_InGameResultPopupController::HandleAdsButtonClick);
        _view->OnReportButtonClick.Unsubscribe(this, &UI_InGameResultPopupController::HandleReportButtonClick);
    }
    if (_userDataManager && _userDataManager->UserInGameRecordModel())
        _userDataManager->UserInGameRecordModel()->OnShowAdsCountChanged.Unsubscribe(
            this, &UI_InGameResultPopupController::HandleShowAdsCountChanged);
    PopupBase::OnDisable();
}

// Without a fade canvas or a body it falls back to the base class. The fade path does not call the
// base OnShow, so it activates the node and registers the popup itself.
void UI_InGameResultPopupController::OnShow()
{
    if (!_fadeCanvasGroup || !_bodyTransform) {
        PopupBase::OnShow();
        return;
    }
    // A new showing allows one more stage report and one more ad bonus.
    _clearReportSent = false;
    _adsRewardGranted = false;
    GetNode().SetActive(true);
    ActivePopupRegistry::Register(Engine::Ref<PopupBase>(this));
    // An inactive body is also the signal that makes SetGameResult leave the binding to
    // OnFadeComplete.
    _bodyTransform->SetActive(false);
    _fadeCanvasGroup->GetNode().SetActive(true);
    _fadeCanvasGroup->SetAlpha(0);
    // An earlier fade on the same group would otherwise keep writing its alpha against the new
    // one.
    Engine::TweenManager::Kill(*_fadeCanvasGroup);
    _fadeTween = Engine::Tweens::Fade(*_fadeCanvasGroup, 1, _fadeDuration);
    // SetGameResult pauses the game through the time scale channel, so the fade has to run on
    // unscaled time to finish.
    _fadeTween->SetEase(Engine::Ease::InOutSine).SetUnscaled();
    _fadeTween->OnComplete(*this, [this] { OnFadeComplete(); });
}

// Swaps the fade canvas for the body and tries to bind. If no result has arrived yet, BindResult
// does nothing, and the later SetGameResult finds the body active and binds at once.
void UI_InGameResultPopupController::OnFadeComplete()
{
    // Dropping the handle keeps OnHide from killing a tween that has already ended.
    _fadeTween = {};
    _fadeCanvasGroup->GetNode().SetActive(false);
    _bodyTransform->SetActive(true);
    TweenExtensions::DoMiniPop(_bodyTransform.TryGet());
    BindResult();
}

void UI_InGameResultPopupController::OnHide()
{
    // A fade left running could complete after the hide and open the body of a closed popup.
    if (_fadeTween)
        _fadeTween->Kill();
    _fadeTween = {};
    PopupBase::OnHide();
}

// Fills in the reason for callers that know only win or loss. A loss becomes GameConditionLost,
// the one reason for which LossReasonKey looks at the remaining lives.
void UI_InGameResultPopupController::SetGameResult(bool isClear)
{
    SetGameResult(isClear, isClear ? EGameEndReason::Victory : EGameEndReason::GameConditionLost);
}

// The order matters. The opponent and the report data are captured before EndNetworkSession, and
// the outcome, difficulty and wave are stored before SendStageClearReport, because the request is
// built from those fields.
void UI_InGameResultPopupController::SetGameResult(bool isClear, EGameEndReason reason)
{
    _endReason = reason;
    // Kept as a field because QuitAsync clears BotMatchSession before SaveResult sends the stage
    // event, which still needs the answer.
    _isBotMatch = BotMatchSession::IsActive();
    // Once set, the flag survives a further call, even if the session type no longer says friend
    // match by then.
    _isFriendMatch |= MatchSessionType::IsFriendMatch();
    if (_timeScaleEventChannel)
        _timeScaleEventChannel->Pause();
    if (SceneServiceLocator* locator = SceneServiceLocator::Instance())
        if (const auto ping = locator->Get<IPingStatsService>())
            ping->StopSampling();

    const Engine::Ref<UserInGameModel> inGame
        = _userDataManager ? _userDataManager->UserInGameModel() : Engine::Ref<UserInGameModel>();
    CaptureOpponent();
    _reportRequester->Capture(
        _isBotMatch, inGame ? static_cast<int32_t>(inGame->Difficulty()) : 0, inGame ? inGame->Wave() : 0);
    EndNetworkSession();

    _difficulty = inGame ? inGame->Difficulty() : EDifficultyLevel::None;
    _wave = inGame ? inGame->Wave() : 0;
    // Only a verified frame is used, not a predicted one. Without it the lives keep their earlier
    // values, -1 at first, and LossReasonKey then gives no reason.
    if (const Lockstep::Frame* verified = QuantumViewFrame::Verified()) {
        const MatchGlobals& globals = Globals(*verified);
        _remainLife = globals.CurrentLife;
        _maxLife = globals.MaxLife;
    }

    const auto info = _userDataManager ? _userDataManager->UserInfoModel() : Engine::Ref<UserInfoModel>();
    // Applies only to a lost Normal match of an account whose first play is not done. The HP is
    // set to a tenth of the total, with halves rounded to the even number: a total of 1000 gives
    // 100, and 25 gives 2.5 and so 2.
    if (info && !info->FirstPlayDone() && _difficulty == EDifficultyLevel::Normal && !isClear && inGame) {
        const float hp = static_cast<float>(inGame->TotalHP()) * FirstPlayHpShare;
        inGame->SetCurrentHP(Engine::RoundHalfEvenToInt(hp));
        // Only the outcome changes. _endReason keeps the reason passed in, which is why
        // LossReasonKey tests isClear before it looks at the reason.
        isClear = true;
    }
    _isClear = isClear;

    _hasPendingViewBind = true;
    SendStageClearReport();
    if (_userDataManager && _userDataManager->UserPendingResultModel())
        _userDataManager->UserPendingResultModel()->MarkServerReported();
    // With no body, or one already open, nothing else would trigger the binding, so it happens
    // here. Otherwise OnFadeComplete does it.
    if (!_bodyTransform || _bodyTransform->IsActiveSelf())
        BindResult();
}

// Stores the first other player that has data in the frame. The snapshot is cleared first, so a
// bot match, a missing frame or an unknown local slot leaves it empty instead of showing the
// previous opponent.
void UI_InGameResultPopupController::CaptureOpponent()
{
    ResultOpponentSnapshot::Clear();
    if (_isBotMatch)
        return;
    const Lockstep::Frame* frame = QuantumViewFrame::VerifiedOrPredicted();
    const int32_t local = LocalPlayerSlotResolver::UserPlayerIndex().Value;
    if (!frame || local < 1)
        return;
    for (int32_t player = 0; player < frame->PlayerCount(); ++player) {
        // The local slot counts from 1 and the frame's players from 0. For local slot 2, player 1
        // is skipped and player 0 is captured.
        if (player == local - 1)
            continue;
        const RuntimePlayer* data = frame->GetPlayerData<RuntimePlayer>(player);
        // A slot without data does not end the search; the next one is tried.
        if (!data)
            continue;
        ResultOpponentSnapshot::Capture(data->Nickname, data->Level, data->IsVip, data->EquippedProfileIdx,
            data->EquippedFrameIdx, data->EquippedTitleIdx, data->EquippedNamePrefixIdx, data->EquippedNameSuffixIdx,
            data->GamerId);
        return;
    }
}

// Clears the local session record and the match progress backup for every end reason, and marks
// the room as ended only if the player did not leave.
void UI_InGameResultPopupController::EndNetworkSession()
{
    if (_userDataManager) {
        if (const auto session = _userDataManager->UserNetworkSessionModel())
            session->Clear();
        if (const auto inGame = _userDataManager->UserInGameModel())
            inGame->ClearMatchProgressBackup();
    }
    // A player who left ends only his own part: the others play on, and may still rejoin the room.
    if (_endReason == EGameEndReason::AppForceKill)
        return;
    try {
        const auto& client = PhotonMatchSession::Client();
        if (client && client->CurrentRoom()) {
            Relay::Properties changes;
            changes.Insert("MatchEnded", Relay::PropertyValue(true));
            // Not awaited, so a slow connection does not hold up the result.
            client->SetRoomPropertiesAsync(std::move(changes)).Forget();
        }
    } catch (...) {
        // A room that cannot take the mark ends all the same.
    }
}

// The order of the tests decides the answer. Leaving is checked before the lives, so it is named
// even when they are unknown. For GameConditionLost, 0 lives gives the lives key, 3 gives the time
// key and -1 gives an empty string.
std::string UI_InGameResultPopupController::LossReasonKey(bool isClear, EGameEndReason reason, int32_t remainLife)
{
    if (isClear)
        return {};
    if (reason == EGameEndReason::AppForceKill)
        return "result_reason_left";
    if (reason != EGameEndReason::GameConditionLost || remainLife < 0)
        return {};
    return remainLife == 0 ? "result_reason_lives" : "result_reason_time";
}

// Fills the view once for each result. SetGameResult and OnFadeComplete may both call it, and the
// flag turns the second call into a no-op, which also keeps the boxes from being rolled again.
void UI_InGameResultPopupController::BindResult()
{
    if (!_hasPendingViewBind)
        return;
    _hasPendingViewBind = false;
    if (_view) {
        _view->UpdateTitle(_isClear);
        _view->ShowLossReason(LossReasonKey(_isClear, _endReason, _remainLife));
        _view->UpdateClearWaveText(ClearedWave());
    }
    UpdateDamageShare();
    // Has to run before RefreshAdsButton, which reads the _hasRewards value set here.
    InitializeReward(false);
    RefreshAdsButton();
    if (_view) {
        _view->ShowReportButton(CanReport());
        // A report already sent keeps the button visible but disabled.
        _view->EnableReportButton(!_reportSent && CanReport());
    }
}

// Shows each player's part of the total damage. The even split is used when the slot or the damage
// service is missing, and when nobody did damage, which would otherwise divide by zero.
void UI_InGameResultPopupController::UpdateDamageShare()
{
    if (!_view)
        return;
    _view->ShowDamageShare(!TutorialMatchSession::IsActive());
    const int32_t local = LocalPlayerSlotResolver::UserPlayerIndex().Value;
    SceneServiceLocator* locator = SceneServiceLocator::Instance();
    const auto dpm = locator ? locator->Get<IDpmService>() : Engine::Ref<IDpmService>();
    if (local < 1 || !dpm) {
        _view->UpdateScore(0.5f, 0.5f);
        return;
    }
    const int64_t mine = dpm->GetPlayerTotalDamage(local - 1);
    // Damage is indexed from 0 and the match is taken as two players: local slot 1 reads index 0
    // for itself and 1 for the partner, and slot 2 the reverse.
    const int64_t partner = dpm->GetPlayerTotalDamage(local == 1 ? 1 : 0);
    if (mine + partner <= 0) {
        _view->UpdateScore(0.5f, 0.5f);
        return;
    }
    const float myRatio = static_cast<float>(mine) / static_cast<float>(mine + partner);
    // The partner's share is what remains of 1, so the two parts fill the bar. Damage of 300 and
    // 100 gives 0.75 and 0.25.
    _view->UpdateScore(myRatio, 1.0f - myRatio);
}

// Builds the reward panel and the basket from scratch. BindResult calls it with false and
// HandleAdsCompleted with true. The basket is cleared first, so the doubled rewards replace the
// plain ones instead of being added to them.
void UI_InGameResultPopupController::InitializeReward(bool isAds)
{
    const auto rewards = GlobalServiceLocator::Instance().Get<IRewardService>();
    if (rewards)
        rewards->Clear();
    if (!_rewardPanel)
        return;
    const float bonusRate = isAds ? 2.0f : 1.0f;
    // A fresh result rolls its boxes anew; the doubled one shows the boxes of the first.
    if (!isAds && _boxDropRoller)
        _boxDropRoller->Reset();
    const auto inGame = _userDataManager ? _userDataManager->UserInGameModel() : Engine::Ref<UserInGameModel>();
    // Set before Setup, so the panel already has the multiplier when it builds its rewards.
    // Without a match model it is 1.
    _rewardPanel->SetEnergyMultiplier(inGame ? inGame->EnergyMultiplier() : 1, {});
    _rewardPanel->Setup(ClearedWave(), static_cast<int32_t>(_difficulty), bonusRate);
    // Takes the same arguments as Setup, so the basket is filled for the same wave, difficulty and
    // rate as the panel.
    const auto entries = _rewardPanel->GetRewardEntries(ClearedWave(), static_cast<int32_t>(_difficulty), bonusRate);
    _hasRewards = !entries.empty();
    if (_view)
        _view->ShowRewards(_hasRewards);
    // Nothing is granted yet: the basket is saved when the player quits.
    if (rewards)
        for (const auto& entry : entries)
            rewards->AddReward(entry.RewardIndex, entry.Amount);
}

void UI_InGameResultPopupController::RefreshAdsButton()
{
    const auto records
        = _userDataManager ? _userDataManager->UserInGameRecordModel() : Engine::Ref<UserInGameRecordModel>();
    // Without a record model no ad counts as shown. One shown ad leaves 3 - 1 = 2.
    const int32_t remaining = MAX_ADS_COUNT - (records ? records->GetShowAdsCount() : 0);
    if (!_view)
        return;
    // A stored count above the maximum would give a negative number, so 4 shown ads appear as 0
    // left, not -1.
    _view->UpdateRemainAdsText(std::max(0, remaining), MAX_ADS_COUNT);
    // An ad doubles the rewards: with none to double it would spend one of the day's ads for nothing.
    _view->EnableAdsButton(!_adsRewardGranted && _hasRewards && remaining > 0);
}

void UI_InGameResultPopupController::HandleShowAdsCountChanged()
{
    RefreshAdsButton();
}

// Tests the conditions again at the click, since they may have changed after the button was last
// refreshed. No rewards just refreshes the button; a bonus already taken or no ads left also opens
// the limit toast.
void UI_InGameResultPopupController::HandleAdsButtonClick()
{
    const auto records
        = _userDataManager ? _userDataManager->UserInGameRecordModel() : Engine::Ref<UserInGameRecordModel>();
    const int32_t remaining = MAX_ADS_COUNT - (records ? records->GetShowAdsCount() : 0);
    if (!_hasRewards) {
        RefreshAdsButton();
        return;
    }
    if (_adsRewardGranted || remaining < 1) {
        RefreshAdsButton();
        if (_toastEventChannel)
            _toastEventChannel->RequestToastOpen(
                EToastType::Toast_Negative_NoneTouch, "toast_ads_daily_limit_reached", {});
        return;
    }
    // Nothing is granted or counted here. That waits for HandleAdsCompleted, and a failed ad
    // changes nothing, so the player can try again.
    if (const Engine::Ref<AppLovinManager> ads = AppLovinManager::Instance())
        ads->ShowRewardedAd(AdsPlacement, { this, &UI_InGameResultPopupController::HandleAdsCompleted },
            { this, &UI_InGameResultPopupController::HandleAdsFailed });
}

void UI_InGameResultPopupController::HandleAdsCompleted()
{
    // Set before the count changes, because that change can call RefreshAdsButton, which must
    // already see the bonus as taken.
    _adsRewardGranted = true;
    // Kept in the journal before the ad is counted: a game stopped before the quit has the lobby pay the match
    // doubled, and never counts the ad without its bonus.
    if (_userDataManager) {
        const auto pending = _userDataManager->UserPendingResultModel();
        if (pending)
            pending->MarkAdsRewardGranted();
        // The ad is recorded with the start ticks of the pending match, or with 0 when no result
        // is pending.
        if (const auto records = _userDataManager->UserInGameRecordModel())
            records->AddShowAdsCount(pending && pending->HasPending() ? pending->MatchStartServerTicks() : 0);
    }
    // Passing true skips the new box roll and rebuilds the basket at rate 2.
    InitializeReward(true);
    RefreshAdsButton();
}

bool UI_InGameResultPopupController::CanReport() const
{
    // A report that names nobody would be received and thanked for all the same; and a player who left the match
    // himself was the one away from it, not the partner who played on.
    return _reportRequester->HasOpponent() && _endReason != EGameEndReason::AppForceKill;
}

void UI_InGameResultPopupController::HandleReportButtonClick()
{
    if (_reportSent || !CanReport())
        return;
    // Set before the request starts, so a second tap during the wait returns early instead of
    // sending another report.
    _reportSent = true;
    if (_view)
        _view->EnableReportButton(false);
    ReportAsync().Forget();
}

Engine::Task<> UI_InGameResultPopupController::ReportAsync()
{
    const EOpponentReportResult result = co_await _reportRequester->SendAsync(DestroyToken());
    // The popup may be destroyed during the wait. After that neither its fields nor its view may
    // be touched.
    if (IsDestroyed())
        co_return;
    switch (result) {
    case EOpponentReportResult::Reported:
        if (_toastEventChannel)
            _toastEventChannel->RequestToastOpen(EToastType::Toast_Default, "toast_report_sent", {});
        break;
    case EOpponentReportResult::Duplicated:
        if (_toastEventChannel)
            _toastEventChannel->RequestToastOpen(EToastType::Toast_Negative_NoneTouch, "toast_report_duplicated", {});
        break;
    case EOpponentReportResult::Failed:
        if (_toastEventChannel)
            _toastEventChannel->RequestToastOpen(EToastType::Toast_Negative_NoneTouch, "toast_report_failed", {});
        // Only a failure opens the button again. After a duplicate it stays disabled, because that
        // opponent has already been reported.
        _reportSent = false;
        if (_view)
            _view->EnableReportButton(true);
        break;
    }
}

// Balance tests send no report. For other matches the flag keeps a repeated SetGameResult from
// reporting the same result twice; it is raised before the request starts, not when an answer
// comes.
void UI_InGameResultPopupController::SendStageClearReport()
{
    if (MatchSessionType::Current() == EMatchType::BalanceTest || _clearReportSent)
        return;
    _clearReportSent = true;
    CX::Stage::Clear(BuildStageClearRequest()).Forget();
}

// Collects the report from the stored outcome and from services that are still live. It has to run
// before QuitAsync, which clears the bot session and the opponent snapshot read here. A missing
// service or model leaves its part at the default.
CX::StageClearRequest UI_InGameResultPopupController::BuildStageClearRequest() const
{
    const auto inGame = _userDataManager ? _userDataManager->UserInGameModel() : Engine::Ref<UserInGameModel>();
    CX::StageClearRequest request;
    request.is_bot_match = BotMatchSession::IsActive();
    request.difficulty = static_cast<int64_t>(_difficulty);
    request.current_wave = _wave;
    if (const auto& client = PhotonMatchSession::Client())
        request.photon_ping_ms = client->RoundTripTime();
    request.total_coin_gained = inGame ? inGame->TotalCoinGained() : 0;
    request.spell_summon_count = inGame ? inGame->SpellSummonCount() : 0;
    request.is_clear = _isClear;
    request.snapshot_version = SlotBonusSnapshot::CurrentVersion;
    if (_userDataManager) {
        FillPlayerLooks(request, *_userDataManager);
        request.heroLevels = BattleOwnerLevelCollector::CollectHeroLevels(_userDataManager->UserHeroModel());
        request.spellLevels = BattleOwnerLevelCollector::CollectSpellLevels(_userDataManager->UserSpellModel());
        BattleOwnerLevelCollector::CollectStageBonus(_userDataManager).ApplyTo(request);
    }
    // These services belong to the battle scene, so their parts are filled only while its locator
    // exists and has them.
    if (const SceneServiceLocator* locator = SceneServiceLocator::Instance()) {
        if (const auto recorder = locator->Get<IBattleCommandRecorder>())
            request.battleCommands = recorder->BuildPayload();
        if (const auto missions = locator->Get<IAdditionalMissionTracker>())
            request.additionalMission = missions->BuildPayload();
    }
    const auto tables = GlobalServiceLocator::Instance().Get<ISpecDataService>();
    request.additionalMissionElement
        = ElementalMissionPayloadBuilder(tables ? tables->GetSpecData<SpecData_Spell>() : nullptr, inGame).Build();
    if (SceneServiceLocator* locator = SceneServiceLocator::Instance())
        if (const auto chat = locator->Get<InGameChatService>()) {
            request.chatList = MatchChatReportBuilder(chat->HistoryModel()).BuildStagePayload();
            // The room id goes along only when there is a chat list for it to belong to.
            if (request.chatList)
                request.photon_room_id = MatchChatReportBuilder::RoomId();
        }
    // A bot match names the script it replayed, any other match the opponent's id. An empty id is
    // left out of the request.
    if (request.is_bot_match) {
        if (const auto& script = BotMatchSession::ReplayScriptData(); script && !script->bot_document_id.empty())
            request.bot_document_id = script->bot_document_id;
    } else if (ResultOpponentSnapshot::HasValue() && !ResultOpponentSnapshot::GamerId().empty()) {
        request.opponent_gamer_id = ResultOpponentSnapshot::GamerId();
    }
    return request;
}

void UI_InGameResultPopupController::HandleQuitButtonClick()
{
    QuitAsync().Forget();
}

// Static, and so independent of the popup, since QuitAsync does not wait for it and the scene may
// change first. The session is cleared whether or not the disconnect succeeded.
Engine::Task<> UI_InGameResultPopupController::DisconnectRelayAsync()
{
    const Engine::Ref<Relay::RelayClient> client = PhotonMatchSession::Client();
    if (!client)
        co_return;
    try {
        co_await client->DisconnectAsync();
    } catch (...) {
        // Leaving the room is best effort; the lobby starts a new connection.
    }
    PhotonMatchSession::Clear();
}

// Closes the match and saves it in steps. Each step has its own try block, so an exception in one
// is logged and the later ones, including the scene load, still run.
Engine::Task<> UI_InGameResultPopupController::QuitAsync()
{
    // Disabled at once, so a second tap cannot start a second save of the same result.
    if (_view)
        _view->EnableQuitButton(false);
    DisconnectRelayAsync().Forget();
    ResultOpponentSnapshot::Clear();
    BotMatchSession::Clear();
    // Lifts the pause set in SetGameResult before the game moves on to the next scene.
    if (_timeScaleEventChannel)
        _timeScaleEventChannel->Resume();
    try {
        SaveResult();
    } catch (const std::exception& error) {
        RLog::LogError(Engine::Format("게임 결과 저장 실패(진행 유실 가능): {0}", error.what()), LogTag);
    }
    try {
        // Runs before SaveRewardData, so the daily limit is applied to the basket before it is
        // saved.
        LimitRewardBoxes();
    } catch (const std::exception& error) {
        RLog::LogError(
            Engine::Format("난이도 상자 일일 한도 처리 실패(상자 보상은 한도 무시하고 그대로 지급): {0}", error.what()),
            LogTag);
    }
    try {
        if (const auto rewards = GlobalServiceLocator::Instance().Get<IRewardService>())
            rewards->SaveRewardData(std::string("Caching"), __FILE__);
        // Comes after the save on purpose: if SaveRewardData throws, the journal is not settled.
        PaidResultJournal::Settle(_userDataManager);
        // Until the lobby's closing words nothing of the tutorial uploads on its own: its result's pay goes up now,
        // or a close before then would restart the player in the lobby without it.
        if (MatchSessionType::Current() == EMatchType::Tutorial && _userDataManager)
            _userDataManager->ForceServerSaveAsync(true).Forget();
    } catch (const std::exception& error) {
        RLog::LogError(Engine::Format("결과 보상 저장 실패: {0}", error.what()), LogTag);
    }
    try {
        // 100 ms becomes 0.1 s of unscaled time. A cancelled wait is swallowed, so it does not end
        // the coroutine with an exception.
        co_await Engine::DelayUnscaled(QuitDelayMs / 1000.0f, DestroyToken());
    } catch (const Engine::OperationCanceled&) {
    }
    if (_sceneLoadButton)
        _sceneLoadButton->SceneLoad();
}

void UI_InGameResultPopupController::LimitRewardBoxes()
{
    const auto rewards = GlobalServiceLocator::Instance().Get<IRewardService>();
    if (!rewards || !_boxLimiter || !_userDataManager)
        return;
    // Works on the service's own list through a pointer, so it sees exactly the rewards
    // InitializeReward put there.
    _boxLimiter->Accumulate(&rewards->GetRewardList());
}

// Needs a valid _userDataManager, which SaveResult checks before the call. The damage and ping
// services may be missing and are then passed as null.
void UI_InGameResultPopupController::SendStageEvent() const
{
    SceneServiceLocator* locator = SceneServiceLocator::Instance();
    const auto dpm = locator ? locator->Get<IDpmService>() : Engine::Ref<IDpmService>();
    const auto ping = locator ? locator->Get<IPingStatsService>() : Engine::Ref<IPingStatsService>();
    const auto inGame = _userDataManager->UserInGameModel();
    const auto info = _userDataManager->UserInfoModel();
    StageEventLogger::Send(_isClear ? "clear_stage" : "fail_stage", inGame.TryGet(), dpm.TryGet(), _wave,
        static_cast<int32_t>(_difficulty), _endReason, _isBotMatch, ping.TryGet(), info ? info->Level() : 0);
}

// Writes stage records and mission progress. Balance tests stop at once, while a tutorial still
// sends its stage event and then stops before any record or mission is touched.
void UI_InGameResultPopupController::SaveResult()
{
    if (MatchSessionType::Current() == EMatchType::BalanceTest || !_userDataManager)
        return;
    try {
        SendStageEvent();
    } catch (const std::exception& error) {
        RLog::LogError(Engine::Format("스테이지 텔레메트리 전송 실패(저장은 계속 진행): {0}", error.what()), LogTag);
    }
    if (_difficulty == EDifficultyLevel::Tutorial)
        return;
    // A match lost on wave 20 counts 19 waves, a cleared one 20, and a loss on wave 1 counts 0.
    const int32_t cleared = ClearedWave();
    const auto difficulty = static_cast<int32_t>(_difficulty);
    if (const auto records = _userDataManager->UserStageRecordModel()) {
        records->SetRecord(difficulty, cleared, _isClear, _isClear ? 1.0f : 0.0f);
        // A clear wipes the failed tries of this difficulty and adds a clear; a loss adds one more
        // try.
        if (_isClear) {
            records->ResetTryCount(difficulty);
            records->AddClearCount(difficulty);
        } else {
            records->AddTryCount(difficulty);
        }
        records->Save();
    }
    // A clear with a friend is kept in the stage records above but does not raise the highest
    // stage.
    if (_isClear && !_isFriendMatch)
        if (const auto inGameRecords = _userDataManager->UserInGameRecordModel()) {
            inGameRecords->SetHighestStage(difficulty);
            inGameRecords->Save();
        }
    // Missions are told about losses too, with the waves cleared up to then.
    if (const auto missions = GlobalServiceLocator::Instance().Get<IMissionService>()) {
        const auto inGame = _userDataManager->UserInGameModel();
        missions->AddMissionScoreByType(EMissionType::WaveClear, cleared);
        missions->AddMissionScoreByType(EMissionType::ClearInGameMission, inGame ? inGame->ClearedMissionCount() : 0);
        missions->NotifyStageResult(_isClear, _difficulty, _endReason, _remainLife, _maxLife, _isFriendMatch);
    }
}

} // namespace Morvane::Template
