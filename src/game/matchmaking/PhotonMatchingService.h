#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Event.h"
#include "engine/base/Random.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/battle/bots/config/BotCommonConfig.h"
#include "game/matchmaking/IPhotonMatchingService.h"
#include "game/matchmaking/MatchLevelRangeGate.h"
#include "game/matchmaking/MatchScoutCandidateSelector.h"
#include "game/matchmaking/PhotonServerSettings.h"
#include "game/matchmaking/WaitingRoomBracketPublisher.h"
#include "game/tables/enums/EDifficultyLevel.h"
#include "relay/RelayClient.h"
#include "relay/RoomConnector.h"

#include <optional>
#include <string>

namespace Morvane::Template {

class BotMatchingService;
class MatchmakingRoomScout;

/// The lobby's relay matchmaking: random co-op (2 players in rooms of 4), PvP (4 in rooms of 6) and friend rooms (2,
/// by a four-digit code). It connects under a persistent user id, joins or creates rooms whose properties describe
/// the match, waits for partners with a room scout and a recovery that merges lone waiters, completes a full room with
/// a ready handshake and hands its client to the battle through `PhotonMatchSession`. Every attempt has an id; a step
/// whose attempt is no longer current ends quietly. Main thread only.
class PhotonMatchingService final : public Engine::Component,
                                    public IPhotonMatchingService,
                                    public Relay::RelayCallbacks {
    FIELDS(PhotonMatchingService, _serverSettings, _botCommonConfig, _botMatchingServiceForFallback)

public:
    static constexpr int32_t REQUIRED_PLAYERS = 2;
    static constexpr int32_t ROOM_MAX_PLAYERS = 4;
    static constexpr int32_t PVP_REQUIRED_PLAYERS = 4;
    static constexpr int32_t PVP_ROOM_MAX_PLAYERS = 6;
    static constexpr int32_t FRIEND_ROOM_MAX_PLAYERS = 2;
    static constexpr int32_t PVP_MATCH_FILTER_VALUE = 10000;
    static constexpr float PVP_MATCH_FILL_TIMEOUT_SECONDS = 10.0f;
    static constexpr float READY_HANDSHAKE_TIMEOUT_SECONDS = 7.0f;
    static constexpr const char* READY_PROPERTY_KEY = "ready";
    static constexpr int32_t MAX_STARTED_ROOM_EXITS = 2;
    static constexpr float LEAVE_STARTED_ROOM_TIMEOUT_SECONDS = 5.0f;
    static constexpr const char* PLAYERPREFS_KEY_PERSISTENT_USER_ID = "PhotonPersistentUserId";
    static constexpr int32_t PLAYER_TTL_SECONDS = 300;
    static constexpr int32_t EMPTY_ROOM_TTL_SECONDS = 120;
    static constexpr const char* ROOM_CREATOR_KEY = "host";
    static constexpr const char* DIFFICULTY_PROPERTY_KEY = "diff";
    static constexpr const char* ROOM_LEVEL_PROPERTY_KEY = "lv";
    static constexpr const char* ROOM_BRACKET_PROPERTY_KEY = "br";
    static constexpr const char* ROOM_BRACKET_GAP_PROPERTY_KEY = "bg";
    static constexpr const char* PVP_MATCH_START_KEY = "pvpstart";
    static constexpr const char* PVP_START_ACTORS_KEY = "pvpactors";
    static constexpr const char* MATCH_IN_PROGRESS_KEY = "MatchInProgress";
    static constexpr const char* MATCH_ENDED_KEY = "MatchEnded";
    static constexpr float FAILED_TARGET_EXCLUDE_SECONDS = 5.0f;
    static constexpr float SETTLE_RECHECK_JITTER_SECONDS = 0.3f;
    static constexpr float JOIN_ONLY_WINDOW_MIN_SECONDS = 2.0f;
    static constexpr float JOIN_ONLY_WINDOW_MAX_SECONDS = 4.0f;
    static constexpr float JOIN_ONLY_RETRY_INTERVAL_SECONDS = 0.5f;
    static constexpr float RECOVERY_JOIN_ONLY_WINDOW_MIN_SECONDS = 2.5f;
    static constexpr float RECOVERY_JOIN_ONLY_WINDOW_MAX_SECONDS = 3.5f;
    static constexpr float ZOMBIE_ROOM_EXIT_DELAY_MIN_SECONDS = 0.3f;
    static constexpr float ZOMBIE_ROOM_EXIT_DELAY_MAX_SECONDS = 0.8f;
    static constexpr float RECOVERY_TICK_DELAY_MIN_SECONDS = 0.8f;
    static constexpr float RECOVERY_TICK_DELAY_MAX_SECONDS = 1.6f;
    static constexpr float RECOVERY_BACKSTOP_DELAY_MIN_SECONDS = 6.0f;
    static constexpr float RECOVERY_BACKSTOP_DELAY_MAX_SECONDS = 10.0f;
    static constexpr int32_t MAX_CONCURRENT_RECOVERY_ATTEMPTS = 3;
    static constexpr float RECOVERY_LEAVE_PROBABILITY = 0.5f;
    static constexpr float RECOVERY_ABSOLUTE_DEADLINE_SECONDS = 60.0f;
    static constexpr int32_t MAX_ZOMBIE_ROOM_EXITS = 3;
    static constexpr int32_t MAX_USERID_CONFLICT_RETRIES = 2;
    static constexpr int32_t USERID_CONFLICT_SELF_DISCONNECT_WAIT_MS = 1200;
    static constexpr int32_t USERID_CONFLICT_RETRY_DELAY_MS = 500;
    static constexpr double FRIEND_ROOM_RECOVER_MIN_BACKGROUND_SECONDS = 10.0;
    static constexpr int32_t NORMAL_MAX_BRACKET_GAP = 0;

    /// A developer's fixed room: every random or PvP attempt goes there by name, and started rooms are not left.
    static inline std::string ForceRoomName;

    PhotonMatchingService();
    ~PhotonMatchingService() override;

    Engine::Event<>& OnMatchingSuccess() override { return _onMatchingSuccess; }
    Engine::Event<std::string>& OnMatchingFailed() override { return _onMatchingFailed; }
    Engine::Event<>& OnMatchingTimeout() override { return _onMatchingTimeout; }
    Engine::Event<>& OnMatchCompleteStarted() override { return _onMatchCompleteStarted; }
    Engine::Event<std::string>& OnFriendRoomCreated() override { return _onFriendRoomCreated; }
    Engine::Event<>& OnFriendRoomRecovering() override { return _onFriendRoomRecovering; }
    Engine::Event<std::string>& OnFriendRoomJoinFailed() override { return _onFriendRoomJoinFailed; }
    Engine::Event<std::string>& OnFriendMatchConnectionLost() override { return _onFriendMatchConnectionLost; }

    bool IsMatching() const override { return _isMatching; }
    bool IsFriendMatching() const override { return _isFriendMatching; }
    Engine::Ref<Relay::RelayClient> Client() const override { return Engine::Ref<Relay::RelayClient>(_client); }
    float MatchTimeoutSeconds() const override { return _matchTimeoutSeconds; }
    bool IsWaitingForPlayers() const noexcept { return _isWaitingForPlayers; }
    bool IsFriendRoomGuest() const noexcept { return _isFriendRoomGuest; }
    const std::string& FriendRoomCode() const noexcept { return _friendRoomCode; }

    void StartRandomMatching() override;
    void StartPvpMatching() override;
    void CancelMatching() override;
    void CreateFriendRoom() override;
    void JoinFriendRoom(std::string code) override;
    Engine::Task<bool> TryRejoin(std::string roomName, std::string region, std::string ignoredUserId) override;
    /// The guest's one join retry, once the connection is back.
    void RetryFriendRoomJoin();
    /// The host came back from the background: restores its room unless it is plainly still there.
    void RecoverFriendRoomAsHost(double backgroundElapsedSeconds);

    /// The id every room is entered under; made and kept on first use.
    static std::string GetOrCreatePersistentUserId();
    /// Forgets it, so that the next use makes a new one.
    static void ClearPersistentUserId();
    static std::string GetPersistentUserIdKey() { return PLAYERPREFS_KEY_PERSISTENT_USER_ID; }

    /// The application version with the build environment: "1.0-live".
    std::string GetAppVersion() const;
    Relay::ClientSettings CreateAppSettings() const;

    int32_t RequiredPlayers() const noexcept { return _isPvpMatching ? PVP_REQUIRED_PLAYERS : REQUIRED_PLAYERS; }
    int32_t RoomMaxPlayers() const noexcept { return _isPvpMatching ? PVP_ROOM_MAX_PLAYERS : ROOM_MAX_PLAYERS; }
    int32_t MatchFilterValue() const noexcept
    {
        return _isPvpMatching ? PVP_MATCH_FILTER_VALUE : static_cast<int32_t>(_matchDifficulty);
    }
    int32_t DifficultyBracketGapCap() const noexcept
    {
        return _matchDifficulty == EDifficultyLevel::Normal ? NORMAL_MAX_BRACKET_GAP : -1;
    }
    int32_t CurrentAllowedBracketGap() const;
    Relay::Properties BuildRandomJoinFilter() const;
    Relay::Properties BuildRoomCreationProperties() const;
    MatchScoutCriteria BuildScoutCriteria() const;
    float GetEffectiveMatchTimeout() const;
    bool ShouldLeaveStartedRoom(const Relay::RoomState* room) const;
    bool IsExcludedTargetRoom(const std::string& roomName) const;
    std::string ScoutExcludedRoomName() const;
    float GetRecoveryDelaySeconds(bool isZombieRoomExit) const;
    /// The source of the matching's timing draws (join windows, recovery delays, jitter, the recovery's coin), made
    /// from one draw of the shared generator at the first of them: how many a matching takes follows the relay's
    /// timing, and taken from the shared generator they moved every later draw of it, the battle's seed among them.
    Engine::Random& TimingRandom() const;
    bool IsExcludedFromPvpStart(const Relay::Properties& propertiesThatChanged) const;
    static int32_t CountActivePlayers(const Relay::RoomState* room);
    static int32_t FindOpponentActorNumber(const Relay::RelayClient* client);
    static bool HasInactiveActors(const Relay::RoomState* room);
    static std::string GenerateFriendRoomCode();

    Engine::Task<bool> TryJoinRoomByNameAsync(std::string roomName);
    /// The full room turns into a battle; fire-and-forget.
    void MatchComplete();
    void DivertToBotMatch(std::string reason);
    void SignalPvpMatchStart();

    void OnPlayerEnteredRoom(const Relay::PlayerInfo& player) override;
    void OnPlayerLeftRoom(const Relay::PlayerInfo& player) override;
    void OnRoomPropertiesUpdate(const Relay::Properties& changed) override;
    void OnPlayerPropertiesUpdate(const Relay::PlayerInfo& player, const Relay::Properties& changed) override;
    void OnDisconnected(Relay::DisconnectCause cause) override;
    void OnCustomAuthenticationFailed(const std::string& message) override;

protected:
    void OnUpdate() override;
    void OnDestroy() override;
    void OnQuit() override;

private:
    Engine::Task<> RunMatchingAsync();
    Engine::Task<> ExecuteRandomMatching();
    Engine::Task<Engine::Owned<Relay::RelayClient>> ConnectRandomJoinFirstAsync(Relay::MatchmakingArguments args);
    Engine::Task<bool> TryJoinScoutCandidateAsync(
        Engine::Owned<Relay::RelayClient> client, Relay::MatchmakingArguments args);
    void AcceptAttemptClient(int32_t attemptId, Engine::Owned<Relay::RelayClient> client);
    void BeginWaitingAlone();
    Engine::Task<> HandleUserIdConflictAsync(int32_t attemptId);
    Engine::Task<> LeaveStartedRoomAndRetryAsync(int32_t attemptId);
    Engine::Task<> LeaveLateJoinedPvpRoomAsync(int32_t attemptId);
    Engine::Task<> MatchCompleteAsync();
    Engine::Task<bool> WaitForReadyHandshakeAsync();
    Engine::Task<> AttemptConcurrentMatchRecoveryAsync(bool isZombieRoomExit, float delayOverrideSeconds);
    void CheckRecoveryAgain(float delaySeconds = -1);

    Engine::Task<> CreateFriendRoomWithRetryAsync(int32_t maxRetries, std::string preferredCode);
    Engine::Task<> JoinFriendRoomInternalAsync(std::string code, bool retryOnActiveJoiner);
    Engine::Task<> RetryFriendGuestJoinAsync();
    Engine::Task<> RecoverFriendRoomInternalAsync();
    Engine::Task<bool> TryRejoinFriendRoomAsync(std::string roomName, std::string region);
    void HandleFriendGuestClient(Engine::Owned<Relay::RelayClient> client);
    bool IsForeignFriendRoom(const Relay::RelayClient& client) const;
    bool IsFriendRoomDifficultyMismatch(const Relay::RelayClient& client) const;
    bool CanRecoverFriendRoom() const;
    bool IsRecoveryStillValid() const;
    void RecoverFriendHostToWaiting(const std::string& reason);
    void AbortFriendMatchToLobby(const std::string& reason);
    void FailFriendGuestJoin(const std::string& reason);
    Relay::MatchmakingArguments BuildFriendArguments(const std::string& roomName, bool joinOnly) const;

    Relay::MatchmakingArguments BuildMatchmakingArguments() const;
    Relay::RoomOptions BuildRoomOptions(int32_t maxPlayers) const;
    /// The room a random or PvP attempt creates when it finds none to join.
    Relay::RoomOptions BuildRandomEnterArgs() const;
    /// The join-only request of an attempt: its join filter and room size.
    static Relay::JoinRandomArgs BuildJoinRandomArgs(const Relay::MatchmakingArguments& args);
    int32_t ResetCancellationTokenSource();
    void ResetForNewMatching();
    void EnsureRoomScoutStarted();
    void StopRoomScout();
    void SyncWaitingRoomBracketGap();
    void MarkFailedTargetRoom(const std::string& roomName);
    void RecordNetworkSession();
    void RegisterCallbacks(const Engine::Owned<Relay::RelayClient>& client);
    void UnregisterCallbacks(const Engine::Owned<Relay::RelayClient>& client);
    void FlushOutgoingCommands();
    /// Forgets the held client, then disconnects it, or leaves the room for good first.
    void CleanupClient();
    void CleanLeaveClient();
    static void CloseRoomIfMaster(const Engine::Owned<Relay::RelayClient>& client);
    static void DisconnectClientInBackground(Engine::Owned<Relay::RelayClient> client);
    static Engine::Task<> DisconnectQuietlyAsync(Engine::Owned<Relay::RelayClient> client);
    static void LeaveRoomThenDisconnectInBackground(Engine::Owned<Relay::RelayClient> client);
    static Engine::Task<> LeaveRoomThenDisconnectAsync(Engine::Owned<Relay::RelayClient> client);
    static float RealNow();

    PhotonServerSettings _serverSettings;
    std::optional<BotCommonConfig> _botCommonConfig;
    Engine::Ref<BotMatchingService> _botMatchingServiceForFallback;

    Engine::Event<> _onMatchingSuccess;
    Engine::Event<std::string> _onMatchingFailed;
    Engine::Event<> _onMatchingTimeout;
    Engine::Event<> _onMatchCompleteStarted;
    Engine::Event<std::string> _onFriendRoomCreated;
    Engine::Event<> _onFriendRoomRecovering;
    Engine::Event<std::string> _onFriendRoomJoinFailed;
    Engine::Event<std::string> _onFriendMatchConnectionLost;

    Engine::Owned<Relay::RelayClient> _client;
    Engine::CancellationSource _cancellationTokenSource;
    int32_t _matchAttemptId = 0;
    bool _isMatching = false;
    bool _isPvpMatching = false;
    bool _isFriendMatching = false;
    bool _isFriendRoomGuest = false;
    std::string _friendRoomCode;
    std::string _friendRoomRegion;
    bool _isRecoveringFriendRoom = false;
    EDifficultyLevel _matchDifficulty = EDifficultyLevel::None;
    float _matchTimeoutSeconds = 0;
    bool _isWaitingForPlayers = false;
    float _waitElapsed = 0; // unscaled seconds
    bool _timeoutFired = false;
    bool _friendGuestRetried = false;
    bool _divertedToBot = false;
    bool _wasFriendMatch = false;
    bool _wasFriendHost = false;
    int32_t _matchedOpponentActorNumber = 0;
    bool _opponentReady = false;
    int32_t _concurrentRecoveryAttemptCount = 0;
    int32_t _zombieRoomExitCount = 0;
    float _matchStartRealtime = 0;
    int32_t _userIdConflictRetryCount = 0;
    int32_t _startedRoomExitCount = 0;
    Engine::Owned<MatchmakingRoomScout> _roomScout;
    std::string _lastFailedTargetRoomName;
    float _lastFailedTargetAt = 0;
    std::string _lastOwnRoomName;
    int32_t _matchPlayerLevel = 1;
    int32_t _matchBracket = 0;
    bool _isLevelRangeMatchingEnabled = true;
    MatchLevelRangeGate _levelRangeGate;
    WaitingRoomBracketPublisher _bracketPublisher;
    mutable std::optional<Engine::Random> _timingRandom;
};

} // namespace Morvane::Template
