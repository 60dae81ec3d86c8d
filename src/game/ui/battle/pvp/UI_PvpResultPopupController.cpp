/*
 * Closes a duel for the local player: SetGameResult stops time, reads rank and wave from the
 * verified frame, totals the reward, fills the view and sends the result to the server. HandleQuit
 * then does the rest when the player leaves: it resumes time, saves the reward, drops the match
 * sessions and loads the next scene. The two share _myRank and the reward service's list, so
 * SetGameResult has to run first.
 */
#include "game/ui/battle/pvp/UI_PvpResultPopupController.h"

#include "engine/base/NumberFormat.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/backend/api/CX.h"
#include "game/battle/bots/BotMatchSession.h"
#include "game/battle/bots/replay/PvpBotReplaySession.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/communication/InGameChatService.h"
#include "game/battle/rules/communication/MatchChatReportBuilder.h"
#include "game/battle/rules/flow/BattleOwnerLevelCollector.h"
#include "game/battle/rules/flow/IBattleCommandRecorder.h"
#include "game/battle/rules/match/PvpMatchSession.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/stats/SlotBonusSnapshot.h"
#include "game/core/RLog.h"
#include "game/core/channels/TimeScaleEventChannel.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/matchmaking/PhotonMatchSession.h"
#include "game/matchmaking/PhotonMatchingService.h"
#include "game/player/UserDataManager.h"
#include "game/player/hero/UserCommanderSkinModel.h"
#include "game/player/hero/UserHeroModel.h"
#include "game/player/journals/PaidResultJournal.h"
#include "game/player/journals/UserNetworkSessionModel.h"
#include "game/player/journals/UserPendingResultModel.h"
#include "game/player/models/UserInGameModel.h"
#include "game/player/models/UserInfoModel.h"
#include "game/player/pass/UserPvPPassModel.h"
#include "game/player/profile/PlayerLooks.h"
#include "game/player/profile/UserProfileModel.h"
#include "game/player/spell/UserSpellModel.h"
#include "game/scenes/SceneLoadButton.h"
#include "game/services/IRewardService.h"
#include "game/services/missions/IMissionService.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/pvp/SpecData_PvPReward.h"
#include "game/ui/battle/ResultOpponentSnapshot.h"
#include "game/ui/battle/pvp/UI_PvpResultPopupView.h"
#include "lockstep/Frame.h"
#include "relay/RelayClient.h"
#include "simulation/state/MatchGlobals.h"

#include <array>
#include <stdexcept>

namespace Morvane::Template {

REGISTER_COMPONENT(UI_PvpResultPopupController);

namespace {
constexpr const char* LogTag = "PvP";
}

void UI_PvpResultPopupController::OnCreate()
{
    PopupBase::OnCreate();
    GlobalServiceLocator& global = GlobalServiceLocator::Instance();
    _userDataManager = global.Get<UserDataManager>();
    _rewardService = global.Get<IRewardService>();
    if (const Engine::Ref<EventHub> hub = EventHub::Instance()) {
        _timeScaleEventChannel = hub->GetEvent<TimeScaleEventChannel>();
        _toastEventChannel = hub->GetEvent<ToastEventChannel>();
    }
    // SetGameResult uses the builder without a check, so it has to exist from creation on.
    _rankRowBuilder.emplace(PvpLaneNicknameResolver::ShippedBotProfiles());
}

void UI_PvpResultPopupController::OnEnable()
{
    PopupBase::OnEnable();
    if (_view)
        _view->OnQuitButtonClick.Subscribe(this, &UI_PvpResultPopupController::HandleQuit);
}

void UI_PvpResultPopupController::OnDisable()
{
    if (_view)
        _view->OnQuitButtonClick.Unsubscribe(this, &UI_PvpResultPopupController::HandleQuit);
    PopupBase::OnDisable();
}

// Both arguments are ignored; the lane's rank in the frame decides what counts as success. Time
// stays paused from here until HandleQuit resumes it.
void UI_PvpResultPopupController::SetGameResult(bool, EGameEndReason)
{
    if (_timeScaleEventChannel)
        _timeScaleEventChannel->Pause();
    if (_toastEventChannel)
        _toastEventChannel->SetToastSuppressed(true);
    if (_userDataManager) {
        _userDataManager->UserNetworkSessionModel()->Clear();
        _userDataManager->UserInGameModel()->ClearMatchProgressBackup();
    }
    PhotonMatchingService::ClearPersistentUserId();

    const Lockstep::Frame* frame = QuantumViewFrame::Verified();
    const int32_t player = LocalPlayerSlotResolver::UserPlayerIndex().Value;
    // Player indices 1 to 4 become lanes 0 to 3; anything else gives -1, which leaves globals null
    // and so keeps the lane arrays from being indexed.
    const int myLane = player >= 1 && player <= 4 ? player - 1 : -1;
    const MatchGlobals* globals = frame && myLane >= 0 ? &Globals(*frame) : nullptr;

    int wave = _userDataManager ? _userDataManager->UserInGameModel()->Wave() : 0;
    // A fallen lane reports the wave it died in, not the one the match has reached since: with a
    // death wave of 12 and a current wave of 20, the result shows 12. A value below 1 keeps the
    // current wave.
    if (globals && globals->PvpLaneDeathWave[size_t(myLane)] >= 1)
        wave = globals->PvpLaneDeathWave[size_t(myLane)];
    _myRank = globals ? globals->PvpLaneRank[size_t(myLane)] : 0;

    int64_t gained = 0;
    // The list is emptied first, so that HandleQuit saves only what this result adds.
    if (_rewardService)
        _rewardService->Clear();
    const auto tables = GlobalServiceLocator::Instance().Get<ISpecDataService>();
    if (const auto rewards = tables ? tables->GetSpecData<SpecData_PvPReward>() : nullptr)
        for (const PvPRewardData& row : rewards->datas) {
            // Several rows may share a rank and all of them count; rows without a valid item or
            // amount are skipped.
            if (row.rank != _myRank || row.item_idx <= 0 || row.item_amount <= 0)
                continue;
            if (_rewardService)
                _rewardService->AddReward(row.item_idx, row.item_amount);
            // The sum runs over all matching items, whatever their kind, so rows of 30 and 5 give
            // 35. It is also the score sent to the server, and it grows even when there is no
            // reward service.
            gained += row.item_amount;
        }

    std::array<std::string, PvpResultRankRowBuilder::LANE_COUNT> names;
    std::array<std::string, PvpResultRankRowBuilder::LANE_COUNT> icons;
    int localRow = -1;
    _rankRowBuilder->Build(frame, myLane, names, icons, localRow);

    const int64_t previousScore = _userDataManager ? _userDataManager->UserPvPPassModel()->SeasonScore() : 0;
    // The score before the match and the gain go in separately, so the view has both.
    if (_view)
        _view->UpdateResult(wave, previousScore, gained, names, icons, localRow, IsSuccessRank(_myRank));

    SendPvpClearToServer(gained);
    if (_userDataManager)
        _userDataManager->UserPendingResultModel()->MarkServerReported();
}

// Gathers what the server gets about the match. Each source is optional: a missing manager,
// recorder or chat service leaves its fields at their defaults, and the request is still built.
CX::PvpClearRequest UI_PvpResultPopupController::BuildClearRequest(int64_t score) const
{
    CX::PvpClearRequest request;
    request.score = score;
    request.snapshot_version = 1;
    if (_userDataManager) {
        FillPlayerLooks(request, *_userDataManager);
        request.heroLevels = BattleOwnerLevelCollector::CollectPvpHeroLevels(_userDataManager->UserHeroModel());
        request.spellLevels = BattleOwnerLevelCollector::CollectPvpSpellLevels(_userDataManager->UserSpellModel());
        BattleOwnerLevelCollector::CollectPvpBonus(_userDataManager).ApplyTo(request);
    }
    if (const SceneServiceLocator* locator = SceneServiceLocator::Instance()) {
        if (const auto recorder = locator->Get<IBattleCommandRecorder>())
            request.battleCommands = recorder->BuildPvpPayload();
        if (const auto chat = locator->Get<InGameChatService>()) {
            request.chatList = MatchChatReportBuilder(chat->HistoryModel()).BuildPvpPayload();
            // The room id goes along only with a chat payload.
            if (request.chatList)
                request.photon_room_id = MatchChatReportBuilder::RoomId();
        }
    }
    return request;
}

void UI_PvpResultPopupController::SendPvpClearToServer(int64_t score)
{
    // Matches against bots are not sent. The check relies on the bot session still being set,
    // which holds because HandleQuit clears it only later.
    if (BotMatchSession::IsActive())
        return;
    SendClearAsync(BuildClearRequest(score)).Forget();
}

// The request is taken by value, so the coroutine owns it; the caller's temporary is gone before
// the answer comes.
Engine::Task<> UI_PvpResultPopupController::SendClearAsync(CX::PvpClearRequest request)
{
    try {
        // Destroying the popup cancels the call through this token, and the resulting exception is
        // expected and dropped. Other exceptions are not caught here.
        co_await CX::Pvp::Clear(std::move(request), DestroyToken());
    } catch (const Engine::OperationCanceled&) {
    }
}

void UI_PvpResultPopupController::HandleQuit()
{
    // The button goes off before anything else, so that a second press cannot save the reward
    // again.
    if (_view)
        _view->EnableQuitButton(false);
    ResultOpponentSnapshot::Clear();
    BotMatchSession::Clear();
    PvpBotReplaySession::Clear();
    if (_timeScaleEventChannel)
        _timeScaleEventChannel->Resume();
    // A logic_error while saving is logged and must not keep the player in the finished match, so
    // the disconnect and the scene load stand outside the try. A throw skips the remaining steps
    // inside it: if saving the reward fails, neither the journal nor the achievement is reached.
    try {
        if (_rewardService)
            _rewardService->SaveRewardData(std::string("PVPResult"), __FILE__);
        PaidResultJournal::Settle(_userDataManager);
        // Only first place counts for the achievement; a rank of 0, set when no frame or lane was
        // found, does not.
        if (_myRank == 1)
            if (const auto missions = GlobalServiceLocator::Instance().Get<IMissionService>())
                missions->NotifyAchievement(EAchievementEvent::PvPFirstPlace, 0);
    } catch (const std::logic_error& error) {
        RLog::LogError(Engine::Format("Saving the duel result's reward failed: {0}", error.what()), LogTag);
    }
    // Not awaited, so a slow disconnect does not hold up the scene load.
    DisconnectAsync().Forget();
    if (_sceneLoadButton)
        _sceneLoadButton->SceneLoad();
}

Engine::Task<> UI_PvpResultPopupController::DisconnectAsync()
{
    // The client is taken before the session is cleared, because afterwards the session could no
    // longer hand it out. The local reference also keeps it for the wait below.
    const Engine::Ref<Relay::RelayClient> client = PhotonMatchSession::Client();
    PhotonMatchSession::Clear();
    PvpMatchSession::Clear();
    // With no client there is nothing to disconnect, but both sessions have been cleared by then.
    if (!client)
        co_return;
    try {
        co_await client->DisconnectAsync();
    } catch (...) {
        // Leaving the room is best effort; the lobby connects anew.
    }
}

} // namespace Morvane::Template
