#pragma once

#include "engine/base/Ref.h"
#include "game/backend/api/CXMatchRecords.h"
#include "game/scenes/SceneInitializer_Base.h"

#include <optional>

namespace Relay {
class RelayClient;
}

namespace Morvane::Template {

class ElementalSeasonSynchronizer;
class EnergyPushScheduler;
class IEnergyMultiplierService;
class IEnergyService;
class ILobbyCaptainPreviewService;
class ILobbyMenuService;
class IPoolService;
class IPvPTicketService;
class DifficultyRewardBoxSetting;
class LobbyEntryFeeRefunder;
class LobbyPendingRewardClaimer;
class IPrefabService;
class ProfileCheatDetector;
class ProfileMissionGrantWatcher;
class SceneCleaner;
class SceneEventChannel;
class ServiceEventChannel;
class UserNetworkSessionModel;

/// The lobby scene's start, at every entry: resets what a match left behind, builds the "Scene - Lobby" template,
/// registers the lobby's services and deals with what the last match left. It reports its initialisation in every
/// case, also after a failure, so the scene loader never waits for it in vain.
class SceneInitializer_Lobby final : public SceneInitializer_Base {
    FIELDS(SceneInitializer_Lobby, _cleaner)

public:
    static constexpr const char* ScenePrefabKey = "Scene - Lobby";

    Engine::Task<> Initialize() override;
    Engine::Task<> GenerateScenePrefab();
    /// True when a network session was left pending: polls for the player data for at most 5 s of unscaled time.
    Engine::Task<bool> CheckPendingSessionEarly();
    /// The lobby reopens what the last match was started from, once the scene has loaded.
    /// `preloaded`: the PvP rank the lobby's start fetched, or nothing.
    Engine::Task<> HandleRecentMatchReturnAsync(std::optional<CX::PvpGetRankResponse> preloaded);
    /// An entry fee charged for a match that shows no sign of play comes back once the lobby has loaded.
    void TryRefundPendingEntryFee();
    void TryClaimPendingReward();
    void TryShowReviewPrompt();
    void ReleaseSpeedTicketMatch();
    /// Asks the backend whether the idle tower's season is open, for the lobby's idle entry.
    Engine::Task<> RefreshIdleSeasonScheduleAsync();

    /// Brings the player back into an online match left by a disconnect or a restart less than four minutes ago:
    /// rejoins the relay room, makes sure the match goes on and the partner is there, then loads the battle. Any
    /// other outcome forgets the match.
    Engine::Task<> CheckAndTryRejoin();
    static void ShowRejoinFailedToast();
    static bool TryRestoreMatchSession(const UserNetworkSessionModel& session);
    static int ResolvePvpDungeonIdx(int saved);
    Engine::Task<bool> WaitForOpponentRejoinAsync(float maxWait);
    static Engine::Task<> LeaveRejoinedRoomAsync();
    static bool IsRejoinedRoomMatchEnded();
    static int CountActivePlayersInRoom(const Engine::Ref<Relay::RelayClient>& client);
    static int CountOtherPlayersInRoom(const Engine::Ref<Relay::RelayClient>& client);
    bool RejoinEnteredGame() const noexcept { return _rejoinEnteredGame; }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void RegisterService() override;
    Engine::Task<> InitializeService() override;

private:
    static void GiveUpRejoin(const Engine::Ref<UserNetworkSessionModel>& session);
    /// Checks the owned profile items against the backend's grants.
    void StartProfileCheatDetector();
    /// Grants the profile items earned by mission scores, now and while the lobby lives.
    void GrantProfileMissionRewards();
    Engine::Task<> ShowNoticeAlertsAsync();

    Engine::Ref<SceneCleaner> _cleaner;
    Engine::Ref<ServiceEventChannel> _serviceEventChannel;
    Engine::Ref<SceneEventChannel> _sceneEventChannel;
    Engine::Ref<IPrefabService> _prefabService;
    Engine::Ref<IPoolService> _poolService;
    Engine::Ref<IEnergyService> _energyService;
    Engine::Ref<IEnergyMultiplierService> _energyMultiplierService;
    Engine::Ref<EnergyPushScheduler> _energyPushScheduler;
    Engine::Ref<IPvPTicketService> _pvpTicketService;
    Engine::Ref<ILobbyMenuService> _lobbyMenuService;
    Engine::Ref<ILobbyCaptainPreviewService> _captainPreviewService;
    Engine::Owned<ProfileCheatDetector> _profileCheatDetector;
    Engine::Owned<ElementalSeasonSynchronizer> _elementalSeasonSynchronizer;
    Engine::Owned<ProfileMissionGrantWatcher> _profileMissionGrantWatcher;
    Engine::Owned<LobbyEntryFeeRefunder> _entryFeeRefunder;
    bool _rejoinEnteredGame = false;
    Engine::Owned<LobbyPendingRewardClaimer> _pendingRewardClaimer;
    Engine::Owned<DifficultyRewardBoxSetting> _rewardBoxSetting;
};

} // namespace Morvane::Template
