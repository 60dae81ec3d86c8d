/*
 * Brings the lobby scene up and decides whether the player stays in it or goes straight on to the
 * battle scene. Initialize drives everything: it clears what earlier matches left in shared state,
 * places the scene template, lets the base set the scene up, and then either passes through to a
 * waiting bot match, rejoins an interrupted match, or settles what the last match left open. The
 * saved network session record decides the rejoin, and _rejoinEnteredGame carries the outcome back
 * to Initialize. Helpers that wait do so under the component's destroy token, so leaving the scene
 * cancels them. The scene-initialisation-complete signal follows success, cancellation and logged
 * failure alike.
 */
#include "game/scenes/SceneInitializer_Lobby.h"

#include "engine/audio/AudioSystem.h"
#include "engine/base/DateTime.h"
#include "engine/base/Time.h"
#include "engine/base/Waits.h"
#include "engine/device/NetworkStatus.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "game/backend/account/INoticeAlertService.h"
#include "game/backend/account/ProfileCheatDetector.h"
#include "game/battle/bots/BotMatchSession.h"
#include "game/battle/rules/match/DungeonMatchSession.h"
#include "game/battle/rules/match/EMatchType.h"
#include "game/battle/rules/match/IdleMatchSession.h"
#include "game/battle/rules/match/PvpMatchSession.h"
#include "game/battle/rules/session/MatchLifecycleHandler.h"
#include "game/battle/rules/session/MatchPhaseTracker.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/core/RLog.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/channels/SceneEventChannel.h"
#include "game/core/channels/ServiceEventChannel.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/core/resource/IPoolService.h"
#include "game/core/resource/IPrefabService.h"
#include "game/devtools/BalanceTestMatchSession.h"
#include "game/idle/IIdleSeasonService.h"
#include "game/matchmaking/PhotonMatchSession.h"
#include "game/matchmaking/PhotonMatchingService.h"
#include "game/player/UserDataManager.h"
#include "game/player/journals/UserNetworkSessionModel.h"
#include "game/player/lobby/UserContentUnlockModel.h"
#include "game/player/mission/UserMissionScoreModel.h"
#include "game/player/models/UserInGameModel.h"
#include "game/player/models/UserInfoModel.h"
#include "game/player/models/UserStageRecordModel.h"
#include "game/player/profile/ProfileMissionGrantWatcher.h"
#include "game/player/profile/ProfileMissionGranter.h"
#include "game/player/profile/UserProfileModel.h"
#include "game/scenes/SceneCleaner.h"
#include "game/services/EnergyManager.h"
#include "game/services/EnergyMultiplierManager.h"
#include "game/services/EnergyPushScheduler.h"
#include "game/services/IRewardService.h"
#include "game/services/IServerStatusService.h"
#include "game/services/packages/IConditionalPackageService.h"
#include "game/services/pvp/PvPTicketManager.h"
#include "game/services/review/ReviewPrompt.h"
#include "game/services/seasons/ElementalSeasonProvider.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/dungeon/SpecData_Dungeon.h"
#include "game/tables/profile/SpecData_UserProfile.h"
#include "game/tutorial/TutorialMatchSession.h"
#include "game/ui/lobby/captain/LobbyCaptainPreviewManager.h"
#include "game/ui/lobby/main/LobbyRecentMatchHandler.h"
#include "game/ui/lobby/menu/UI_LobbyMenuManager.h"
#include "game/ui/lobby/pvp/PvpPopupOpener.h"
#include "game/ui/lobby/rewardbox/DifficultyRewardBoxSetting.h"
#include "game/ui/lobby/settlement/LobbyEntryFeeRefunder.h"
#include "game/ui/lobby/settlement/LobbyPendingRewardClaimer.h"
#include "game/ui/toolkit/EToastType.h"
#include "game/ui/toolkit/overlay/ReconnectFadeOverlay.h"
#include "relay/RelayClient.h"

#include <fmt/format.h>
#include <stdexcept>

namespace Morvane::Template {

REGISTER_COMPONENT(SceneInitializer_Lobby);

namespace {

constexpr const char* LogTag = "LobbyInit";

} // namespace

// Both channels are looked up before the base's OnCreate runs. The later code that needs one looks
// it up again if it is still null.
void SceneInitializer_Lobby::OnCreate()
{
    const Engine::Ref<EventHub> hub = EventHub::Instance();
    _serviceEventChannel = hub->GetEvent<ServiceEventChannel>();
    _sceneEventChannel = hub->GetEvent<SceneEventChannel>();
    SceneInitializer_Base::OnCreate();
}

// The order matters: shared match state is cleared first, the template is placed before the
// managers in it are searched for, and settlement of the last match waits until the rejoin has
// been decided.
Engine::Task<> SceneInitializer_Lobby::Initialize()
{
    try {
        Engine::Time::SetTimeScale(1);
        // A reconnect that ended in leaving the battle may have left the sound paused.
        Engine::AudioSystem::Instance().SetPaused(false);
        // These session flags are static and outlive the scene. They must be cleared before
        // CheckAndTryRejoin, because TryRestoreMatchSession may set the PvP one again for the
        // battle scene. BotMatchSession is not cleared with them, since its flag is read further
        // down.
        TutorialMatchSession::Clear();
        DungeonMatchSession::Clear();
        PvpMatchSession::Clear();
        BalanceTestMatchSession::IsActive = false;
        IdleMatchSession::Clear();
        if (_cleaner)
            _cleaner->Clean();
        // Fetched before the template is placed: GenerateScenePrefab places nothing without the
        // prefab service, and InitializeService passes the pool to the lobby menu.
        _prefabService = GlobalServiceLocator::Instance().Get<IPrefabService>();
        _poolService = GlobalServiceLocator::Instance().Get<IPoolService>();
        // Read once and kept. A failed rejoin may clear the record later, yet this value stays
        // true, so the login steps guarded by it are still skipped on this entry.
        const bool hasPending = co_await CheckPendingSessionEarly();
        if (hasPending)
            ReconnectFadeOverlay::Show();
        // RegisterService finds its managers by searching the scene, so the objects that come with
        // the template have to exist before it runs.
        co_await GenerateScenePrefab();
        co_await SceneInitializer_Base::Initialize();
        StartProfileCheatDetector();
        GrantProfileMissionRewards();

        // On this path the rejoin check, the refund, the reward claim and the login steps are all
        // skipped, because the scene is about to be left again.
        if (BotMatchSession::IsActive()) {
            // Only passing through on the way to the bot match that is still to be played.
            MatchPhaseTracker::Reset();
            if (const auto userData = GlobalServiceLocator::Instance().Get<UserDataManager>()) {
                userData->UserInGameModel()->ResetData();
                // The speed ticket reserved for the match that fell through carries over to the bot match.
                userData->UserInfoModel()->ApproveSpeedTicketCarryOver();
            }
            ReconnectFadeOverlay::Show();
            if (!_sceneEventChannel)
                _sceneEventChannel = EventHub::Instance()->GetEvent<SceneEventChannel>();
            if (_sceneEventChannel)
                _sceneEventChannel->RequestLoadSceneTransition("3_Game");
        } else {
            co_await CheckAndTryRejoin();
            // After a successful rejoin the match is still being played, so its entry fee, reward
            // and speed ticket must not be settled here.
            if (!_rejoinEnteredGame) {
                TryRefundPendingEntryFee();
                TryClaimPendingReward();
                ReleaseSpeedTicketMatch();
                RefreshIdleSeasonScheduleAsync().Forget();
            }
            if (!hasPending) {
                if (const auto userData = GlobalServiceLocator::Instance().Get<UserDataManager>())
                    userData->ForceServerSaveAsync(false).Forget();
                if (const auto packages = GlobalServiceLocator::Instance().Get<IConditionalPackageService>())
                    packages->TryShowLoginSpecialShopPackage();
                if (!_elementalSeasonSynchronizer)
                    _elementalSeasonSynchronizer = Engine::New<ElementalSeasonSynchronizer>();
                // The season task is held and awaited only after the rank sync and the
                // recent-match return, so the review prompt and the notices come after all three.
                // The rank response is handed on to the recent-match handler.
                Engine::Task<> elementalSeason = _elementalSeasonSynchronizer->SyncAsync(DestroyToken());
                const Engine::Owned<PvPPassRankSynchronizer> passRank = Engine::New<PvPPassRankSynchronizer>();
                std::optional<CX::PvpGetRankResponse> preloadedRank = co_await passRank->SyncAsync(DestroyToken());
                co_await HandleRecentMatchReturnAsync(std::move(preloadedRank));
                co_await std::move(elementalSeason);
                TryShowReviewPrompt();
                // Not awaited, so the completion signal below does not wait for the notices.
                ShowNoticeAlertsAsync().Forget();
            }
        }
    } catch (const Engine::OperationCanceled&) {
    } catch (const std::exception& error) {
        // The error is logged and not rethrown, so the completion signal is still raised and the
        // lobby goes on with whatever was set up before the failure.
        RLog::LogError(
            fmt::format("로비 씬 초기화 실패 - 서비스가 일부만 등록된 채로 진행됩니다: {}", error.what()), LogTag);
    }
    // Reached on the bot-match and rejoin paths too, after the change to the battle scene has been
    // requested.
    if (!_serviceEventChannel)
        _serviceEventChannel = EventHub::Instance()->GetEvent<ServiceEventChannel>();
    if (_serviceEventChannel)
        _serviceEventChannel->SceneInitializeComplete();
}

// Without user data or spec data no detector is created, and the field stays null for OnDestroy to
// skip.
void SceneInitializer_Lobby::StartProfileCheatDetector()
{
    auto& services = GlobalServiceLocator::Instance();
    const auto userData = services.Get<UserDataManager>();
    const auto specData = services.Get<ISpecDataService>();
    if (!userData || !specData)
        return;
    _profileCheatDetector = Engine::New<ProfileCheatDetector>();
    _profileCheatDetector->Initialize(specData->GetSpecData<SpecData_UserProfile>(), userData->UserProfileModel());
}

// Settles the profile missions in two steps: GrantAll hands out what is already due, then a
// watcher takes the same granter for score changes that come while the lobby is open. If any of
// the three services is missing, neither step happens.
void SceneInitializer_Lobby::GrantProfileMissionRewards()
{
    auto& services = GlobalServiceLocator::Instance();
    const auto userData = services.Get<UserDataManager>();
    const auto specData = services.Get<ISpecDataService>();
    const auto rewards = services.Get<IRewardService>();
    if (!userData || !specData || !rewards)
        return;
    const auto profiles = specData->GetSpecData<SpecData_UserProfile>();
    const auto granter = std::make_shared<ProfileMissionGranter>(
        profiles, userData->UserProfileModel(), userData->UserMissionScoreModel(), rewards);
    granter->GrantAll();
    _profileMissionGrantWatcher = Engine::New<ProfileMissionGrantWatcher>();
    _profileMissionGrantWatcher->Initialize(granter, profiles, userData->UserMissionScoreModel());
}

// Started without being awaited, so cancellation by the scene's destruction is caught here, where
// it is an ordinary end.
Engine::Task<> SceneInitializer_Lobby::ShowNoticeAlertsAsync()
{
    const auto alerts = GlobalServiceLocator::Instance().Get<INoticeAlertService>();
    if (!alerts)
        co_return;
    try {
        co_await alerts->ShowOnFirstLobbyAsync(DestroyToken());
    } catch (const Engine::OperationCanceled&) {
    }
}

// Each helper is checked for null because it exists only on some paths: the refunder and the
// claimer, for example, are not created when the lobby passes on to a bot match or a rejoined one.
// They are disposed before the base tears down its own part.
void SceneInitializer_Lobby::OnDestroy()
{
    if (_profileMissionGrantWatcher)
        _profileMissionGrantWatcher->Dispose();
    if (_profileCheatDetector)
        _profileCheatDetector->Dispose();
    if (_entryFeeRefunder)
        _entryFeeRefunder->Dispose();
    if (_pendingRewardClaimer)
        _pendingRewardClaimer->Dispose();
    SceneInitializer_Base::OnDestroy();
}

Engine::Task<> SceneInitializer_Lobby::GenerateScenePrefab()
{
    if (!_prefabService)
        co_return;
    co_await PlaceSceneTemplate(_prefabService, ScenePrefabKey, { "start_failure_part_lobby" });
}

// The refunder is kept in a field, not a local, so that it lives on after this call and OnDestroy
// can dispose it.
void SceneInitializer_Lobby::TryRefundPendingEntryFee()
{
    const auto userData = GlobalServiceLocator::Instance().Get<UserDataManager>();
    if (!userData)
        return;
    _entryFeeRefunder
        = Engine::New<LobbyEntryFeeRefunder>(userData, EventHub::Instance()->GetEvent<ToastEventChannel>());
    _entryFeeRefunder->TryRefund(DestroyToken());
}

void SceneInitializer_Lobby::TryClaimPendingReward()
{
    auto& services = GlobalServiceLocator::Instance();
    const auto userData = services.Get<UserDataManager>();
    const auto specData = services.Get<ISpecDataService>();
    const auto rewards = services.Get<IRewardService>();
    // The manager is checked as well as the service, because the claimer is given a reference to
    // it and a null pointer must not be dereferenced.
    if (!userData || !specData || !specData->Manager() || !rewards)
        return;
    // Created on first use and reused afterwards; the claimer receives a reference to it, while
    // this object stays the owner.
    if (!_rewardBoxSetting)
        _rewardBoxSetting = Engine::New<DifficultyRewardBoxSetting>();
    _pendingRewardClaimer = Engine::New<LobbyPendingRewardClaimer>(
        userData, *specData->Manager(), rewards, Engine::Ref<DifficultyRewardBoxSetting>(_rewardBoxSetting));
    _pendingRewardClaimer->TryClaim(DestroyToken());
}

void SceneInitializer_Lobby::TryShowReviewPrompt()
{
    const auto userData = GlobalServiceLocator::Instance().Get<UserDataManager>();
    if (!userData)
        return;
    const auto status = GlobalServiceLocator::Instance().Get<IServerStatusService>();
    // A missing status service counts as not being a review version.
    ReviewPromptTrigger trigger(userData->UserStageRecordModel(), userData->UserContentUnlockModel(),
        EventHub::Instance()->GetEvent<PopupEventChannel>(), ReviewPromptStorage(),
        status && status->IsReviewVersion());
    trigger.TryShow();
}

// Clears the speed ticket's match mark only when no session is pending. If a rejoin failed while
// the device was offline, the record is still there, so the mark stays for a later attempt at the
// same match.
void SceneInitializer_Lobby::ReleaseSpeedTicketMatch()
{
    const auto userData = GlobalServiceLocator::Instance().Get<UserDataManager>();
    if (userData && !userData->UserNetworkSessionModel()->HasPendingSession())
        userData->UserInfoModel()->ClearSpeedTicketMatchActive();
}

// Runs detached from Initialize, so the lobby does not wait for the schedule; cancellation on
// leaving the scene is swallowed here.
Engine::Task<> SceneInitializer_Lobby::RefreshIdleSeasonScheduleAsync()
{
    const auto seasons = GlobalServiceLocator::Instance().Get<IIdleSeasonService>();
    if (!seasons)
        co_return;
    try {
        co_await seasons->RefreshOpenScheduleAsync(DestroyToken());
    } catch (const Engine::OperationCanceled&) {
    }
}

// Uses the handler already in the scene, or adds one to this node when there is none. PrepareAsync
// must finish before TryHandle, and it takes over the rank response fetched by the caller.
Engine::Task<> SceneInitializer_Lobby::HandleRecentMatchReturnAsync(std::optional<CX::PvpGetRankResponse> preloaded)
{
    Engine::Ref<LobbyRecentMatchHandler> handler = GetScene() ? GetScene()->FindObjectOfType<LobbyRecentMatchHandler>()
                                                              : Engine::Ref<LobbyRecentMatchHandler> {};
    if (!handler)
        handler = GetNode().AddComponent<LobbyRecentMatchHandler>();
    co_await handler->PrepareAsync(std::move(preloaded), DestroyToken());
    handler->TryHandle();
}

// Polls for the user's session model, since user data may not be registered yet when the lobby
// starts. With 0.1 s steps and a limit of 5 s that is about 50 tries; running out of them counts
// as nothing pending. The limit adds up the nominal delays, so slow frames can make the real wait
// longer.
Engine::Task<bool> SceneInitializer_Lobby::CheckPendingSessionEarly()
{
    constexpr float LimitSeconds = 5;
    constexpr double PollSeconds = 0.1;
    float waited = 0;
    while (waited < LimitSeconds) {
        const auto userData = GlobalServiceLocator::Instance().Get<UserDataManager>();
        if (userData && userData->UserNetworkSessionModel())
            co_return userData->UserNetworkSessionModel()->HasPendingSession();
        co_await Engine::DelayUnscaled(PollSeconds, DestroyToken());
        waited += 0.1f;
    }
    co_return false;
}

// Each manager found is kept in a field and registered under its interface. One that is absent
// leaves its field null, which InitializeService checks before using it.
void SceneInitializer_Lobby::RegisterService()
{
    SceneServiceLocator& locator = *GetService();
    const Engine::Scene* scene = GetScene();
    if (!scene)
        return;
    if (const auto energy = scene->FindObjectOfType<EnergyManager>()) {
        _energyService = energy;
        locator.Register<IEnergyService>(energy.Get());
    }
    if (const auto multiplier = scene->FindObjectOfType<EnergyMultiplierManager>()) {
        _energyMultiplierService = multiplier;
        locator.Register<IEnergyMultiplierService>(multiplier.Get());
    }
    _energyPushScheduler = scene->FindObjectOfType<EnergyPushScheduler>();
    if (const auto tickets = scene->FindObjectOfType<PvPTicketManager>()) {
        _pvpTicketService = tickets;
        locator.Register<IPvPTicketService>(tickets.Get());
    }
    if (const auto menu = scene->FindObjectOfType<UI_LobbyMenuManager>()) {
        _lobbyMenuService = menu;
        locator.Register<ILobbyMenuService>(menu.Get());
    }
    if (const auto captain = scene->FindObjectOfType<LobbyCaptainPreviewManager>(true)) {
        _captainPreviewService = captain;
        locator.Register<ILobbyCaptainPreviewService>(captain.Get());
    }
    // The application's pause and the device's reachability reach the lobby's matching as they reach a match's: a
    // matching, a friend's waiting room among them, is given up as soon as the device goes offline.
    GetNode().AddComponent<MatchLifecycleHandler>();
}

// Initialises the services one after another. Energy comes before the push scheduler because the
// scheduler is handed the energy service and should find it ready.
Engine::Task<> SceneInitializer_Lobby::InitializeService()
{
    // The stat calculator is reached through the concrete manager, so the interface is cast back.
    // The override is cleared before the energy service initialises.
    if (const auto energy = Engine::RefCast<EnergyManager>(_energyService); energy && energy->GetStatCalculator())
        energy->GetStatCalculator()->ClearLocalSlotOverride(); // the override a match may have left behind
    if (_energyService)
        co_await _energyService->Initialize();
    // The one missing service that is reported as an error, because entry fees cannot be worked
    // out without it; the others are skipped silently.
    if (!_energyMultiplierService)
        RLog::LogError(
            "EnergyMultiplierManager가 로비 씬에 없습니다 - 입장료 산정이 불가하니 로비 씬에 컴포넌트를 배치하세요.",
            "SceneInitializer_Lobby");
    else
        co_await _energyMultiplierService->Initialize();
    if (_energyPushScheduler)
        co_await _energyPushScheduler->Initialize(_energyService);
    if (_pvpTicketService)
        co_await _pvpTicketService->Initialize();
    if (_lobbyMenuService)
        co_await _lobbyMenuService->Initialize(_poolService);
    if (_captainPreviewService)
        co_await _captainPreviewService->Initialize();
}

// Tries to bring the player back into an interrupted match. It waits for the session record, drops
// one that is too old, rejoins the room, checks that the match is still running with an opponent
// present, restores the match type, and only then requests the battle scene. Each failing step
// returns with _rejoinEnteredGame unchanged, and the caller carries on with the lobby.
Engine::Task<> SceneInitializer_Lobby::CheckAndTryRejoin()
{
    constexpr float RecordWaitLimit = 5;
    constexpr double RecordPollSeconds = 0.1;
    // Comes to 2,400,000,000, more than a 32-bit int holds, hence the LL on the first factor. The
    // comparison is strict: a match last seen exactly four minutes ago is still tried.
    constexpr int64_t RejoinWindowTicks = 4LL * 60 * 10'000'000; // 4 minutes of 100 ns ticks
    constexpr int RejoinAttempts = 3;
    constexpr double RetryPauseSeconds = 2;
    constexpr float OpponentWaitSeconds = 2;

    // Hides the overlay on every way out of the coroutine, including a cancellation thrown from
    // one of the delays. It holds a reference, not a copy, so it sees the flag as it is at the
    // exit and leaves the overlay up when the battle scene is next.
    struct HideOverlayUnlessEntered {
        const bool& entered;
        ~HideOverlayUnlessEntered()
        {
            if (!entered)
                ReconnectFadeOverlay::Hide();
        }
    } hideOverlay { _rejoinEnteredGame };

    Engine::Ref<UserNetworkSessionModel> session;
    for (float waited = 0; waited < RecordWaitLimit; waited += 0.1f) {
        if (const auto userData = GlobalServiceLocator::Instance().Get<UserDataManager>())
            session = userData->UserNetworkSessionModel();
        if (session)
            break;
        co_await Engine::DelayUnscaled(RecordPollSeconds, DestroyToken());
    }
    // A record that never turned up is treated like one with nothing pending.
    if (!session || !session->HasPendingSession()) {
        MatchPhaseTracker::Reset();
        ReconnectFadeOverlay::Hide();
        co_return;
    }

    // Aged from the match's last sign of life here: a game that crashed or was killed stamped no disconnect, and its
    // match may have run for far longer than the window since it started.
    if (Engine::DateTime::DeviceUtcNow().UtcTicks() - session->LastSeenUtcTicks() > RejoinWindowTicks) {
        ShowRejoinFailedToast();
        GiveUpRejoin(session);
        co_return;
    }

    // Local strings, so each attempt uses the same room, region and user even if the record
    // changes while the coroutine is suspended.
    const std::string roomName = session->LastRoomName();
    const std::string region = session->LastRegion();
    const std::string userId = session->LastUserId();
    const Engine::Ref<PhotonMatchingService> matching
        = GetScene() ? GetScene()->FindObjectOfType<PhotonMatchingService>() : nullptr;
    // No attempt is possible without the matching service, so the record is cleared and the next
    // lobby entry does not run into it again.
    if (!matching) {
        RLog::LogError("[Reconnect] PhotonMatchingService 씬 인스턴스 없음 - 세션 정리", "Reconnect");
        session->Clear();
        ReconnectFadeOverlay::Hide();
        co_return;
    }

    bool rejoined = false;
    // Pauses only between attempts, not after the last: three failures cost two pauses, 4 s on top
    // of the attempts themselves.
    for (int attempt = 1; attempt <= RejoinAttempts && !rejoined; ++attempt) {
        rejoined = co_await matching->TryRejoin(roomName, region, userId);
        if (!rejoined && attempt < RejoinAttempts)
            co_await Engine::DelayUnscaled(RetryPauseSeconds, DestroyToken());
    }
    if (!rejoined) {
        ShowRejoinFailedToast();
        // Failure is final only while the device has a connection; then the record is dropped.
        if (Engine::NetworkStatus::Current() != Engine::Reachability::NotReachable) {
            GiveUpRejoin(session);
        } else {
            // Offline: a later entry may still find the match.
            MatchPhaseTracker::Reset();
            ReconnectFadeOverlay::Hide();
        }
        co_return;
    }
    // The room can outlive its match. The client is disconnected before the record is dropped, so
    // the lobby does not stay connected to a finished room.
    if (IsRejoinedRoomMatchEnded()) {
        co_await LeaveRejoinedRoomAsync();
        GiveUpRejoin(session);
        co_return;
    }
    // The order of the two tests matters: the PvP session is activated only once an opponent is
    // known to be there, so a match given up for lack of one leaves no active flag behind.
    if (!co_await WaitForOpponentRejoinAsync(OpponentWaitSeconds) || !TryRestoreMatchSession(*session)) {
        co_await LeaveRejoinedRoomAsync();
        GiveUpRejoin(session);
        co_return;
    }
    if (!_sceneEventChannel)
        _sceneEventChannel = EventHub::Instance()->GetEvent<SceneEventChannel>();
    // Set before the coroutine ends, because both the overlay guard above and Initialize read it
    // afterwards.
    _rejoinEnteredGame = true;
    if (_sceneEventChannel)
        _sceneEventChannel->RequestLoadSceneTransition("3_Game");
}

// The final way out of a rejoin: the record, the persistent user id and the match phase are all
// reset. The offline case does not come through here, since it has to keep the record.
void SceneInitializer_Lobby::GiveUpRejoin(const Engine::Ref<UserNetworkSessionModel>& session)
{
    if (session)
        session->Clear();
    PhotonMatchingService::ClearPersistentUserId();
    MatchPhaseTracker::Reset();
    ReconnectFadeOverlay::Hide();
}

// Shown for a match that is too old and for failed attempts. A room that was rejoined but had
// ended or had no opponent is left without this toast.
void SceneInitializer_Lobby::ShowRejoinFailedToast()
{
    const Engine::Ref<EventHub> hub = EventHub::Instance();
    if (const auto toasts = hub ? hub->GetEvent<ToastEventChannel>() : nullptr)
        toasts->RequestToastOpen(EToastType::Toast_Negative, "toast_friend_room_not_found", {});
}

// Initialize has cleared the PvP flag by now, so it must be set again or the battle scene would
// not see a PvP match. Other match types need nothing restored and succeed at once.
bool SceneInitializer_Lobby::TryRestoreMatchSession(const UserNetworkSessionModel& session)
{
    if (session.LastMatchType() != static_cast<int>(EMatchType::PvP))
        return true;
    const int dungeonIdx = ResolvePvpDungeonIdx(session.LastPvpDungeonIdx());
    if (dungeonIdx < 1) {
        RLog::LogError("[재접속진단] PvP 세션 복원 실패(던전 Idx 확정 불가) - 스펙시트의 EDungeonType.PvP 행 확인. "
                       "정상 로비로 복귀.",
            "Reconnect");
        return false;
    }
    PvpMatchSession::SetActive(dungeonIdx);
    return true;
}

// A positive saved index wins; otherwise the table's PvP row is used. With 0 saved and a PvP row
// of index 7 the result is 7; with no table or no such row it is 0, which the caller treats as
// failure.
int SceneInitializer_Lobby::ResolvePvpDungeonIdx(int saved)
{
    if (saved > 0)
        return saved;
    const auto specs = GlobalServiceLocator::Instance().Get<ISpecDataService>();
    const auto dungeons = specs ? specs->Manager()->GetSpecData<SpecData_Dungeon>() : nullptr;
    const auto row = dungeons ? dungeons->GetDungeonByType(EDungeonType::PvP) : SpecRow<DungeonData> {};
    return row ? row->Idx : 0;
}

// Succeeds as soon as more than one player is active, this one included. With two players of whom
// one is inactive, it keeps polling; once the other has left the room altogether, it fails at
// once. The time is measured on the real clock, and a last count is taken when it runs out.
Engine::Task<bool> SceneInitializer_Lobby::WaitForOpponentRejoinAsync(float maxWait)
{
    const Engine::Ref<Relay::RelayClient> client = PhotonMatchSession::Client();
    if (!client || !client->InRoom())
        co_return false;
    const double start = Engine::Time::RealTime();
    while (Engine::Time::RealTime() - start < maxWait) {
        if (CountActivePlayersInRoom(client) > 1)
            co_return true;
        if (CountOtherPlayersInRoom(client) == 0)
            co_return false;
        co_await Engine::DelayUnscaled(0.2, DestroyToken());
        // Nothing else services the client at this point, so without this call the player counts
        // above would not change between polls.
        client->Service();
    }
    co_return CountActivePlayersInRoom(client) > 1;
}

// Disconnects and then forgets the client. Errors while disconnecting are swallowed, so the shared
// match session is cleared whatever happens.
Engine::Task<> SceneInitializer_Lobby::LeaveRejoinedRoomAsync()
{
    const Engine::Ref<Relay::RelayClient> client = PhotonMatchSession::Client();
    if (!client)
        co_return;
    try {
        // Nobody else services the rejoined client while the lobby decides.
        auto disconnect = client->DisconnectAsync();
        while (!disconnect.IsDone()) {
            client->Service();
            // Tested again after servicing, so a disconnect that has just completed does not cost
            // another frame.
            if (!disconnect.IsDone())
                co_await Engine::NextFrame();
        }
        // The task is already finished here; awaiting it brings out any failure it holds, which
        // the catch below absorbs.
        co_await std::move(disconnect);
    } catch (...) {
    }
    PhotonMatchSession::Clear();
}

// A missing client, room or property, or a value that is not a bool, all count as not ended, so
// the rejoin goes on.
bool SceneInitializer_Lobby::IsRejoinedRoomMatchEnded()
{
    const Engine::Ref<Relay::RelayClient>& client = PhotonMatchSession::Client();
    const Relay::RoomState* room = client ? client->CurrentRoom() : nullptr;
    const Relay::PropertyValue* ended = room ? room->CustomProperties.Find("MatchEnded") : nullptr;
    const bool* flag = ended ? std::get_if<bool>(ended) : nullptr;
    return flag && *flag;
}

// Counts this player too, which is why callers compare with more than 1. No client or no room
// gives 0.
int SceneInitializer_Lobby::CountActivePlayersInRoom(const Engine::Ref<Relay::RelayClient>& client)
{
    const Relay::RoomState* room = client ? client->CurrentRoom() : nullptr;
    if (!room)
        return 0;
    return static_cast<int>(
        std::ranges::count_if(room->Players, [](const auto& player) { return !player.IsInactive; }));
}

// Counts inactive players as well, since they may still come back. While the own user id is empty
// nobody can be told apart and everyone is counted: alone in the room, the result is 1 instead of
// 0, and the opponent wait runs its full time instead of stopping early.
int SceneInitializer_Lobby::CountOtherPlayersInRoom(const Engine::Ref<Relay::RelayClient>& client)
{
    const Relay::RoomState* room = client ? client->CurrentRoom() : nullptr;
    if (!room)
        return 0;
    const std::string& own = client->UserId();
    return static_cast<int>(std::ranges::count_if(
        room->Players, [&](const Relay::PlayerInfo& player) { return own.empty() || player.UserId != own; }));
}

} // namespace Morvane::Template
