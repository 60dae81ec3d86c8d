/*
 * Runs one online matching, from the first relay connection until the matched client is handed to
 * PhotonMatchSession. A start method resets the state and launches an attempt, which connects and
 * then either completes the match or waits in a room. From there OnUpdate services the client and
 * relay callbacks move the matching on, while a recovery coroutine looks for another lone waiter
 * to move to. These paths share _client, _isMatching, _isWaitingForPlayers and _timeoutFired.
 * Coroutines compare _matchAttemptId after a wait, so that one belonging to a superseded attempt
 * stops changing that state.
 */
#include "game/matchmaking/PhotonMatchingService.h"

#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/base/Waits.h"
#include "engine/device/DataFolder.h"
#include "engine/device/Guid.h"
#include "engine/device/Preferences.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/backend/CavrixConfig.h"
#include "game/battle/rules/match/EMatchType.h"
#include "game/battle/rules/match/MatchSessionType.h"
#include "game/battle/rules/match/PvpMatchSession.h"
#include "game/battle/rules/session/MatchPhaseTracker.h"
#include "game/core/PlatformUtil.h"
#include "game/core/RLog.h"
#include "game/core/channels/NetworkLifecycleEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/matchmaking/BotMatchingService.h"
#include "game/matchmaking/MatchmakingRoomScout.h"
#include "game/matchmaking/PhotonMatchSession.h"
#include "game/player/UserDataManager.h"
#include "game/player/journals/UserNetworkSessionModel.h"
#include "game/player/models/UserInGameModel.h"
#include "game/player/models/UserInfoModel.h"
#include "game/services/IRemoteConfigService.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace Morvane::Template {

REGISTER_COMPONENT(PhotonMatchingService);

namespace {

constexpr const char* LogTag = "PhotonMatching";

/// Steps of 100 ms in a span of seconds, so that loops count without float drift.
int32_t Steps(double seconds)
{
    // Rounds to the nearest step instead of cutting off: 2.34 s gives 23.4 and so 23 steps, 2.38 s
    // gives 24.
    return static_cast<int32_t>(std::lround(seconds * 10.0));
}

Engine::Ref<UserDataManager> UserData()
{
    return GlobalServiceLocator::Instance().Get<UserDataManager>();
}

EDifficultyLevel StageDifficulty()
{
    const auto userData = UserData();
    return userData && userData->UserInGameModel() ? userData->UserInGameModel()->Difficulty() : EDifficultyLevel::None;
}

// An exception_ptr can only be inspected by rethrowing it. The pointer must not be null, which
// holds because callers get here only after a catch block has filled it.
std::optional<int32_t> RelayCodeOf(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const Relay::RelayError& relayError) {
        return relayError.Code;
    } catch (...) {
        return std::nullopt;
    }
}

std::string MessageOf(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
        return "unknown";
    }
}

bool IsCancellation(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const Engine::OperationCanceled&) {
        return true;
    } catch (...) {
        return false;
    }
}

bool IsRelayCode(const std::exception_ptr& error, int32_t code)
{
    // An error that is not a RelayError yields an empty optional, which compares unequal to every
    // code.
    return RelayCodeOf(error) == code;
}

} // namespace

PhotonMatchingService::PhotonMatchingService()
    : _bracketPublisher(ROOM_BRACKET_PROPERTY_KEY, ROOM_BRACKET_GAP_PROPERTY_KEY, ROOM_LEVEL_PROPERTY_KEY)
{
}

PhotonMatchingService::~PhotonMatchingService() = default;

float PhotonMatchingService::RealNow()
{
    return static_cast<float>(Engine::Time::RealTime());
}

// ---------------------------------------------------------------------------------------------------------------------
// Identity and settings

std::string PhotonMatchingService::GetOrCreatePersistentUserId()
{
    Engine::Preferences& preferences = Engine::DataFolder::Current().Preferences();
    std::string id = preferences.GetString(PLAYERPREFS_KEY_PERSISTENT_USER_ID);
    // The stored id is reused across runs, which is what lets the relay recognise the player when
    // a seat is taken back after a disconnect. A new one is made only when nothing is stored, for
    // instance after ClearPersistentUserId.
    if (!id.empty())
        return id;
    id = Engine::Guid::New().ToString();
    preferences.SetString(PLAYERPREFS_KEY_PERSISTENT_USER_ID, id);
    try {
        preferences.Save();
    } catch (const std::exception& error) {
        // A failed save does not stop the matching: the new id is still returned and used for this
        // connection.
        RLog::LogError(fmt::format("[PhotonMatching] Saving the user ID failed: {}", error.what()), LogTag);
    }
    return id;
}

void PhotonMatchingService::ClearPersistentUserId()
{
    Engine::Preferences& preferences = Engine::DataFolder::Current().Preferences();
    if (!preferences.HasKey(PLAYERPREFS_KEY_PERSISTENT_USER_ID))
        return;
    preferences.DeleteKey(PLAYERPREFS_KEY_PERSISTENT_USER_ID);
    try {
        preferences.Save();
    } catch (const std::exception& error) {
        RLog::LogError(fmt::format("[PhotonMatching] Saving the user ID's removal failed: {}", error.what()), LogTag);
    }
}

std::string PhotonMatchingService::GetAppVersion() const
{
    return _serverSettings._appVersion + "-" + Util::PlatformUtil::GetEnvString();
}

Relay::ClientSettings PhotonMatchingService::CreateAppSettings() const
{
    Relay::ClientSettings settings;
    const std::string& endpoint = CavrixConfig::RelayEndpoint;
    // Splits at the last colon, so the host part may itself contain colons: "name:1234" gives host
    // "name" and port 1234. Text that is not a number after the colon gives port 0, and an
    // endpoint without a colon leaves both fields at their defaults.
    if (const size_t colon = endpoint.rfind(':'); colon != std::string::npos) {
        settings.Host = endpoint.substr(0, colon);
        try {
            settings.Port = static_cast<uint16_t>(std::stoul(endpoint.substr(colon + 1)));
        } catch (const std::exception&) {
            settings.Port = 0;
        }
    }
    settings.Password = CavrixConfig::Password;
    settings.AppVersion = GetAppVersion();
    settings.Region = _serverSettings._region.empty() ? "local" : _serverSettings._region;
    settings.UserId = GetOrCreatePersistentUserId();
    return settings;
}

// ---------------------------------------------------------------------------------------------------------------------
// Derived values

int32_t PhotonMatchingService::CurrentAllowedBracketGap() const
{
    // PvP and friend matchings ignore player levels, as does a random matching when the remote
    // switch is off. Otherwise the gap follows from the time since the matching started, so it has
    // to be asked for again whenever it is used.
    if (_isPvpMatching || _isFriendMatching || !_isLevelRangeMatchingEnabled)
        return MatchLevelRangeGate::UNLIMITED_GAP;
    const int32_t gap = _levelRangeGate.GetAllowedGap(RealNow() - _matchStartRealtime, _matchTimeoutSeconds);
    // On Normal the gap has a ceiling. The unlimited value is a marker and not a distance, so it
    // is replaced explicitly instead of being compared through std::min.
    if (_matchDifficulty == EDifficultyLevel::Normal)
        return gap == MatchLevelRangeGate::UNLIMITED_GAP ? NORMAL_MAX_BRACKET_GAP
                                                         : std::min(gap, NORMAL_MAX_BRACKET_GAP);
    return gap;
}

Relay::Properties PhotonMatchingService::BuildRandomJoinFilter() const
{
    Relay::Properties filter;
    filter.InsertOrAssign(DIFFICULTY_PROPERTY_KEY, MatchFilterValue());
    filter.InsertOrAssign(MATCH_IN_PROGRESS_KEY, false);
    filter.InsertOrAssign(PVP_MATCH_START_KEY, false);
    // With a limited gap the random join asks for exactly the player's own bracket, since a
    // property filter tests for equality. Neighbouring brackets within the gap are reached through
    // the scout, whose criteria carry both the bracket and the gap.
    if (CurrentAllowedBracketGap() != MatchLevelRangeGate::UNLIMITED_GAP)
        filter.InsertOrAssign(ROOM_BRACKET_PROPERTY_KEY, _matchBracket);
    return filter;
}

Relay::Properties PhotonMatchingService::BuildRoomCreationProperties() const
{
    Relay::Properties properties;
    properties.InsertOrAssign(DIFFICULTY_PROPERTY_KEY, MatchFilterValue());
    properties.InsertOrAssign(MATCH_IN_PROGRESS_KEY, false);
    properties.InsertOrAssign(PVP_MATCH_START_KEY, false);
    // PvP rooms carry no level data. This agrees with the join filter, which leaves out the
    // bracket for PvP because its gap is unlimited.
    if (!_isPvpMatching) {
        properties.InsertOrAssign(ROOM_LEVEL_PROPERTY_KEY, _matchPlayerLevel);
        properties.InsertOrAssign(ROOM_BRACKET_PROPERTY_KEY, _matchBracket);
        properties.InsertOrAssign(ROOM_BRACKET_GAP_PROPERTY_KEY, CurrentAllowedBracketGap());
    }
    return properties;
}

MatchScoutCriteria PhotonMatchingService::BuildScoutCriteria() const
{
    return { MatchFilterValue(), RequiredPlayers(), RoomMaxPlayers(), _matchBracket, CurrentAllowedBracketGap() };
}

Relay::RoomOptions PhotonMatchingService::BuildRoomOptions(int32_t maxPlayers) const
{
    Relay::RoomOptions options;
    options.MaxPlayers = maxPlayers;
    options.IsOpen = true;
    options.IsVisible = true;
    // The constants are in seconds and the relay options in milliseconds, so 60 would be sent as
    // 60000. The player time to live keeps a dropped player's seat as an inactive entry, which
    // rejoining relies on and which the counting helpers below have to skip.
    options.PlayerTtlMs = PLAYER_TTL_SECONDS * 1000;
    options.EmptyRoomTtlMs = EMPTY_ROOM_TTL_SECONDS * 1000;
    options.PublishUserId = true;
    options.Plugin = _serverSettings._pluginName;
    return options;
}

Relay::RoomOptions PhotonMatchingService::BuildRandomEnterArgs() const
{
    Relay::RoomOptions options = BuildRoomOptions(RoomMaxPlayers());
    options.CustomProperties = BuildRoomCreationProperties();
    // These keys are the ones published to clients outside the room. The join filter and the scout
    // compare them, so a key added to either has to be listed here as well.
    options.LobbyProperties = { DIFFICULTY_PROPERTY_KEY, MATCH_IN_PROGRESS_KEY, PVP_MATCH_START_KEY,
        ROOM_LEVEL_PROPERTY_KEY, ROOM_BRACKET_PROPERTY_KEY, ROOM_BRACKET_GAP_PROPERTY_KEY };
    return options;
}

Relay::JoinRandomArgs PhotonMatchingService::BuildJoinRandomArgs(const Relay::MatchmakingArguments& args)
{
    // Takes the filter and size from the attempt's arguments, so each retry within an attempt
    // repeats the same query. The scout criteria, in contrast, are rebuilt for each call and pick
    // up a gap that has changed meanwhile.
    return { args.ExpectedProperties, args.Room.MaxPlayers };
}

Relay::MatchmakingArguments PhotonMatchingService::BuildMatchmakingArguments() const
{
    Relay::MatchmakingArguments args;
    args.Settings = CreateAppSettings();
    args.ExpectedProperties = BuildRandomJoinFilter();
    args.Room = BuildRandomEnterArgs();
    // The token comes from the current source, so ResetCancellationTokenSource has to run before
    // the arguments are built; otherwise the attempt would carry a token that is already
    // cancelled.
    args.Token = _cancellationTokenSource.Token();
    return args;
}

// Shortens the wait for a bot when the lobby is nearly empty. With a 20 s timeout and a factor of
// 0.5 the player waits 10 s. OnUpdate calls this each frame, so the limit moves back to 20 s as
// soon as enough players are in the lobby.
float PhotonMatchingService::GetEffectiveMatchTimeout() const
{
    if (_isPvpMatching || _isFriendMatching || !_botCommonConfig || !_roomScout)
        return _matchTimeoutSeconds;
    const int32_t residents = _roomScout->CountLobbyResidents(
        _client && _client->CurrentRoom() ? _client->CurrentRoom()->Name : std::string {});
    // A negative count does not qualify as an empty lobby, so the full timeout applies then.
    if (residents >= 0 && residents <= _botCommonConfig->LobbyShortcutResidentMax())
        return _matchTimeoutSeconds * _botCommonConfig->LobbyEmptyTimeoutFactor();
    return _matchTimeoutSeconds;
}

// Decides after a join whether the room is already taken by a running match. A forced room is kept
// whatever its state. PvP leaves on either start flag, while co-op goes by the number of seats.
bool PhotonMatchingService::ShouldLeaveStartedRoom(const Relay::RoomState* room) const
{
    if (!ForceRoomName.empty() || !room)
        return false;
    if (ReadFlagProperty(room->CustomProperties, MATCH_ENDED_KEY))
        return true;
    if (_isPvpMatching)
        return ReadFlagProperty(room->CustomProperties, PVP_MATCH_START_KEY)
            || ReadFlagProperty(room->CustomProperties, MATCH_IN_PROGRESS_KEY);
    // Players includes the local player and inactive ones. Exactly REQUIRED_PLAYERS entries are
    // therefore accepted, and one more means that the room belongs to a pair that met before this
    // player came.
    return static_cast<int32_t>(room->Players.size()) > REQUIRED_PLAYERS;
}

void PhotonMatchingService::MarkFailedTargetRoom(const std::string& roomName)
{
    // Only one room is remembered, so marking a second one makes the first eligible again.
    _lastFailedTargetRoomName = roomName;
    _lastFailedTargetAt = RealNow();
}

bool PhotonMatchingService::IsExcludedTargetRoom(const std::string& roomName) const
{
    if (roomName.empty() || roomName != _lastFailedTargetRoomName)
        return false;
    // In PvP the exclusion lasts until the next matching clears the name; in co-op it runs out
    // after FAILED_TARGET_EXCLUDE_SECONDS, so the room can be tried again later in the same
    // matching.
    return _isPvpMatching || RealNow() - _lastFailedTargetAt < FAILED_TARGET_EXCLUDE_SECONDS;
}

std::string PhotonMatchingService::ScoutExcludedRoomName() const
{
    if (!_isPvpMatching && IsExcludedTargetRoom(_lastFailedTargetRoomName))
        return _lastFailedTargetRoomName;
    return {};
}

Engine::Random& PhotonMatchingService::TimingRandom() const
{
    if (!_timingRandom)
        _timingRandom.emplace(Engine::Random::Shared().NextUInt32());
    return *_timingRandom;
}

// Draws a random delay so that two lone waiters do not act in step and swap places. The range
// depends on the reason: leaving a room with dead seats, an ordinary round, or the backstop range
// once MAX_CONCURRENT_RECOVERY_ATTEMPTS moves have been made.
float PhotonMatchingService::GetRecoveryDelaySeconds(bool isZombieRoomExit) const
{
    Engine::Random& random = TimingRandom();
    if (isZombieRoomExit)
        return random.Range(ZOMBIE_ROOM_EXIT_DELAY_MIN_SECONDS, ZOMBIE_ROOM_EXIT_DELAY_MAX_SECONDS);
    if (_concurrentRecoveryAttemptCount < MAX_CONCURRENT_RECOVERY_ATTEMPTS)
        return random.Range(RECOVERY_TICK_DELAY_MIN_SECONDS, RECOVERY_TICK_DELAY_MAX_SECONDS);
    return random.Range(RECOVERY_BACKSTOP_DELAY_MIN_SECONDS, RECOVERY_BACKSTOP_DELAY_MAX_SECONDS);
}

int32_t PhotonMatchingService::CountActivePlayers(const Relay::RoomState* room)
{
    if (!room)
        return 0;
    // Players who dropped but still hold a seat are not counted, so such a room does not pass for
    // full. A null room counts as zero.
    return static_cast<int32_t>(
        std::ranges::count_if(room->Players, [](const Relay::PlayerInfo& player) { return !player.IsInactive; }));
}

// Returns 0 when there is no active opponent. MatchCompleteAsync stores the result so that a later
// departure can be compared with the player who was actually matched.
int32_t PhotonMatchingService::FindOpponentActorNumber(const Relay::RelayClient* client)
{
    if (!client || !client->CurrentRoom() || !client->LocalPlayer())
        return 0;
    const int32_t local = client->LocalPlayer()->ActorNumber;
    for (const Relay::PlayerInfo& player : client->CurrentRoom()->Players)
        if (!player.IsInactive && player.ActorNumber != local)
            return player.ActorNumber;
    return 0;
}

bool PhotonMatchingService::HasInactiveActors(const Relay::RoomState* room)
{
    // A room marked as in progress may have inactive players who are expected back, so it is not
    // treated as a dead room.
    if (!room || ReadFlagProperty(room->CustomProperties, MATCH_IN_PROGRESS_KEY))
        return false;
    return std::ranges::any_of(room->Players, [](const Relay::PlayerInfo& player) { return player.IsInactive; });
}

// ---------------------------------------------------------------------------------------------------------------------
// Client handling

void PhotonMatchingService::RegisterCallbacks(const Engine::Owned<Relay::RelayClient>& client)
{
    if (client)
        client->AddCallbackTarget(Engine::Ref<Relay::RelayCallbacks>(this, this));
}

void PhotonMatchingService::UnregisterCallbacks(const Engine::Owned<Relay::RelayClient>& client)
{
    if (client)
        client->RemoveCallbackTarget(Engine::Ref<Relay::RelayCallbacks>(this, this));
}

void PhotonMatchingService::CloseRoomIfMaster(const Engine::Owned<Relay::RelayClient>& client)
{
    // Only the master client may change the room state here. Closing and hiding the room keeps
    // others from joining a room that its owner is about to abandon.
    if (client && client->InRoom() && client->IsMasterClient())
        client->SetRoomStateAsync(false, false).Forget();
}

// The client is taken by value, so the coroutine keeps it alive until the disconnect ends, even
// after _client has been cleared. Errors are swallowed because the caller has already let go of
// the client.
Engine::Task<> PhotonMatchingService::DisconnectQuietlyAsync(Engine::Owned<Relay::RelayClient> client)
{
    try {
        co_await Relay::RoomConnector::DisconnectUntilDone(std::move(client));
    } catch (...) {
    }
}

void PhotonMatchingService::DisconnectClientInBackground(Engine::Owned<Relay::RelayClient> client)
{
    if (client)
        DisconnectQuietlyAsync(std::move(client)).Forget();
}

Engine::Task<> PhotonMatchingService::LeaveRoomThenDisconnectAsync(Engine::Owned<Relay::RelayClient> client)
{
    // Leaving and disconnecting have separate try blocks, so that a leave that fails or times out
    // still goes on to the disconnect. The first call gets a copy because the second still needs
    // the client.
    try {
        co_await Relay::RoomConnector::ServiceUntilDone(
            client, client->LeaveRoomAsync(false, {}, LEAVE_STARTED_ROOM_TIMEOUT_SECONDS));
    } catch (...) {
    }
    try {
        co_await Relay::RoomConnector::DisconnectUntilDone(std::move(client));
    } catch (...) {
    }
}

void PhotonMatchingService::LeaveRoomThenDisconnectInBackground(Engine::Owned<Relay::RelayClient> client)
{
    if (client)
        LeaveRoomThenDisconnectAsync(std::move(client)).Forget();
}

// Drops the connection without leaving the room, so the relay may keep the seat as inactive for
// the player time to live. _client is emptied and the callbacks removed first, so the disconnect
// cannot come back into this object as a lost connection.
void PhotonMatchingService::CleanupClient()
{
    Engine::Owned<Relay::RelayClient> client = std::move(_client);
    _client = {};
    UnregisterCallbacks(client);
    DisconnectClientInBackground(std::move(client));
}

// Differs from CleanupClient in that it leaves the room before disconnecting, which frees the seat
// at once. It is used for guests who are not coming back.
void PhotonMatchingService::CleanLeaveClient()
{
    Engine::Owned<Relay::RelayClient> client = std::move(_client);
    _client = {};
    UnregisterCallbacks(client);
    LeaveRoomThenDisconnectInBackground(std::move(client));
}

void PhotonMatchingService::FlushOutgoingCommands()
{
    if (!_client)
        return;
    // Sends what is queued without waiting for the next Service call, and stops as soon as Flush
    // returns false. The bound of eight rounds keeps a full queue from holding up the frame.
    for (int i = 0; i < 8 && _client->Flush(); ++i) { }
}

int32_t PhotonMatchingService::ResetCancellationTokenSource()
{
    // The id goes up before the old source is cancelled. A coroutine woken by the cancellation
    // then already finds itself superseded: one that started with id 4 reads 5 and returns without
    // raising a failure.
    ++_matchAttemptId;
    _cancellationTokenSource.Cancel();
    _cancellationTokenSource = Engine::CancellationSource();
    return _matchAttemptId;
}

// ---------------------------------------------------------------------------------------------------------------------
// Scout

void PhotonMatchingService::EnsureRoomScoutStarted()
{
    // The scout is created once and kept for later matchings. CanStart is asked each time, so
    // callers may call this as often as they like.
    if (!_roomScout)
        _roomScout = Engine::New<MatchmakingRoomScout>(MatchScoutCandidateSelector(DIFFICULTY_PROPERTY_KEY,
            ROOM_BRACKET_PROPERTY_KEY, ROOM_BRACKET_GAP_PROPERTY_KEY, { MATCH_IN_PROGRESS_KEY, PVP_MATCH_START_KEY }));
    // The scout holds its own connection beside the match client. The suffix gives it a different
    // user id, so that the two do not conflict as the same player.
    if (_roomScout->CanStart())
        _roomScout->StartAsync(CreateAppSettings(), GetOrCreatePersistentUserId() + "-scout").Forget();
}

void PhotonMatchingService::StopRoomScout()
{
    if (_roomScout)
        _roomScout->Stop();
}

void PhotonMatchingService::SyncWaitingRoomBracketGap()
{
    // Runs each frame, so the conditions are checked here and not by the callers. Only the master
    // of a co-op room that is still waiting publishes the gap, which widens the room for the
    // scouts of others in step with its owner's own search.
    if (!_isMatching || !_isWaitingForPlayers || _isPvpMatching || _isFriendMatching || _timeoutFired)
        return;
    if (!_client || !_client->InRoom() || !_client->IsMasterClient())
        return;
    _bracketPublisher.Sync(*_client, CurrentAllowedBracketGap());
}

// ---------------------------------------------------------------------------------------------------------------------
// Starting and cancelling

void PhotonMatchingService::ResetForNewMatching()
{
    // These counters and the clock cover a whole matching, not one attempt. Retries go straight to
    // ExecuteRandomMatching and keep them; resetting them there would remove the limits on retries
    // and restart the timeout with each reconnect.
    _lastFailedTargetRoomName.clear();
    _lastOwnRoomName.clear();
    _concurrentRecoveryAttemptCount = 0;
    _zombieRoomExitCount = 0;
    _userIdConflictRetryCount = 0;
    _startedRoomExitCount = 0;
    if (_roomScout)
        _roomScout->ResetStartBackoff();
    _matchStartRealtime = RealNow();
    _isFriendMatching = false;
    _isFriendRoomGuest = false;
    _friendGuestRetried = false;
    _waitElapsed = 0;
    _timeoutFired = false;
}

void PhotonMatchingService::StartRandomMatching()
{
    if (_isMatching)
        return;
    ResetForNewMatching();
    _isPvpMatching = false;
    _matchDifficulty = StageDifficulty();
    const auto userData = UserData();
    // The level is raised to at least 1, also when the user data is not loaded, before the bracket
    // is derived from it.
    _matchPlayerLevel = userData && userData->UserInfoModel() ? std::max(1, userData->UserInfoModel()->Level()) : 1;
    _matchBracket = MatchLevelRangeGate::GetBracketIndex(_matchPlayerLevel);
    const auto remote = GlobalServiceLocator::Instance().Get<IRemoteConfigService>();
    _isLevelRangeMatchingEnabled = remote ? remote->IsLevelRangeMatchingEnabled() : true;
    // Without a bot configuration the timeout is 0, which OnUpdate takes as no timeout at all.
    _matchTimeoutSeconds = _botCommonConfig ? _botCommonConfig->GetRandomMatchDelay(_matchDifficulty) : 0.0f;
    RunMatchingAsync().Forget();
}

void PhotonMatchingService::StartPvpMatching()
{
    if (_isMatching)
        return;
    ResetForNewMatching();
    _isPvpMatching = true;
    // The level, the bracket and the remote switch are not set for PvP, because the filter, the
    // room properties and the gap leave them out in that mode.
    _matchDifficulty = EDifficultyLevel::None;
    _matchTimeoutSeconds = PVP_MATCH_FILL_TIMEOUT_SECONDS;
    RunMatchingAsync().Forget();
}

Engine::Task<> PhotonMatchingService::RunMatchingAsync()
{
    co_await ExecuteRandomMatching();
}

void PhotonMatchingService::CancelMatching()
{
    if (!_isMatching)
        return;
    StopRoomScout();
    const bool wasGuest = _isFriendRoomGuest;
    _friendRoomCode.clear();
    _isMatching = false;
    _isFriendMatching = false;
    _isFriendRoomGuest = false;
    // Invalidates the running attempt before its token is cancelled, so the attempt's error
    // handling returns early and a cancel by the player raises no failure event.
    ++_matchAttemptId;
    _isWaitingForPlayers = false;
    MatchPhaseTracker::SetPhase(EMatchPhase::None);
    _cancellationTokenSource.Cancel();
    // While an attempt is still connecting there is no client here. The attempt holds its own and
    // disconnects it when it finds the id changed.
    if (!_client)
        return;
    if (wasGuest) {
        // A guest who only disconnected would keep the second seat as an inactive player for the player time to live,
        // and the friend could not take it again; leaving frees it.
        CleanLeaveClient();
        return;
    }
    // A host or random waiter closes the room first, so that nobody joins it while it empties.
    Engine::Owned<Relay::RelayClient> client = std::move(_client);
    _client = {};
    UnregisterCallbacks(client);
    CloseRoomIfMaster(client);
    DisconnectClientInBackground(std::move(client));
}

// ---------------------------------------------------------------------------------------------------------------------
// One attempt

Engine::Task<> PhotonMatchingService::ExecuteRandomMatching()
{
    // Runs one attempt and is entered again for each retry, so it sets only the flags of an
    // attempt. The wait time and the retry counters go on from where they were.
    _isWaitingForPlayers = false;
    _isMatching = true;
    MatchPhaseTracker::SetPhase(EMatchPhase::Lobby);
    const int32_t attemptId = ResetCancellationTokenSource();
    // Starting the scout before connecting gives it time to list the lobby before the first
    // candidate is asked for. PvP starts it only once the player is waiting alone.
    if (!_isPvpMatching)
        EnsureRoomScoutStarted();

    // The error is kept and handled after the try statement because C++ does not allow co_await
    // inside a catch handler, and the user id conflict has to wait.
    std::exception_ptr failure;
    try {
        Relay::MatchmakingArguments args = BuildMatchmakingArguments();
        std::string roomName = ForceRoomName;
        // After too many joins into started rooms, the attempt gives up random joining and opens a
        // room under a fresh unique name. With a limit of 3, the attempt after the third exit does
        // this. A forced name takes precedence.
        if (roomName.empty() && _startedRoomExitCount >= MAX_STARTED_ROOM_EXITS)
            roomName = fmt::format("{}-{}", _isPvpMatching ? "pvp" : "coop", Engine::Guid::New().ToCompactString());
        Engine::Owned<Relay::RelayClient> client;
        if (!roomName.empty()) {
            args.RoomName = roomName;
            client = co_await Relay::RoomConnector::ConnectToRoomAsync(std::move(args));
        } else {
            client = co_await ConnectRandomJoinFirstAsync(std::move(args));
        }
        // A newer attempt or a cancel owns the shared state now, so only the local client is
        // disposed of. The room may have been created by this very call and is closed so that
        // nobody waits in it.
        if (attemptId != _matchAttemptId) {
            CloseRoomIfMaster(client);
            DisconnectClientInBackground(std::move(client));
            co_return;
        }
        _client = client;
        // The timeout may have fired while the connection was being made. The player is then on
        // the way to a bot match, and the late room must not complete.
        if (_timeoutFired || !_isMatching) {
            _client = {};
            CloseRoomIfMaster(client);
            DisconnectClientInBackground(std::move(client));
            co_return;
        }
        // This is tested before the callbacks are registered, so events from a room that is about
        // to be left do not reach this object.
        if (ShouldLeaveStartedRoom(client->CurrentRoom())) {
            co_await LeaveStartedRoomAndRetryAsync(attemptId);
            co_return;
        }
        AcceptAttemptClient(attemptId, std::move(client));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure || attemptId != _matchAttemptId)
        co_return;

    if (IsCancellation(failure)) {
        _isMatching = false;
    } else if (IsRelayCode(failure, Relay::ErrorCode::JoinFailedFoundActiveJoiner)) {
        co_await HandleUserIdConflictAsync(attemptId);
    } else if (IsRelayCode(failure, Relay::ErrorCode::JoinFailedFoundInactiveJoiner)) {
        // The user id is kept here, because it is the id that holds the inactive seat. The general
        // failure branch below discards it, and the next matching begins with a new one.
        _isMatching = false;
        StopRoomScout();
        _onMatchingFailed.Raise("inactive_joiner_conflict");
    } else {
        _isMatching = false;
        ClearPersistentUserId();
        StopRoomScout();
        _onMatchingFailed.Raise(MessageOf(failure));
    }
}

void PhotonMatchingService::AcceptAttemptClient(int32_t, Engine::Owned<Relay::RelayClient> client)
{
    _startedRoomExitCount = 0;
    // Callbacks are attached before the players are counted. The caller has already stored the
    // client in _client, which MatchComplete and BeginWaitingAlone work on.
    RegisterCallbacks(client);
    const int32_t active = CountActivePlayers(client->CurrentRoom());
    if (active >= RequiredPlayers()) {
        MatchComplete();
        return;
    }
    _isWaitingForPlayers = true;
    // Only a player alone in a room of their own starts the recovery. Someone who joined others in
    // a PvP room that is not yet full just waits for the callbacks.
    if (active == 1 && client->IsMasterClient())
        BeginWaitingAlone();
}

void PhotonMatchingService::BeginWaitingAlone()
{
    if (!_isPvpMatching && !_isFriendMatching)
        _bracketPublisher.Begin(*_client, _matchBracket, _matchPlayerLevel);
    EnsureRoomScoutStarted();
    // A room with inactive seats can look full to the relay and block a partner, so it is left
    // soon. The counter limits how often that happens in one matching; after that the room is
    // treated like an ordinary one.
    const bool zombie = HasInactiveActors(_client->CurrentRoom()) && _zombieRoomExitCount < MAX_ZOMBIE_ROOM_EXITS;
    if (zombie)
        ++_zombieRoomExitCount;
    // The delay of -1 tells the coroutine to draw one itself.
    AttemptConcurrentMatchRecoveryAsync(zombie, -1).Forget();
}

// Retries when the relay still sees this user id as active in the room. The first retry keeps the
// id and gives the player's own earlier connection time to disappear; further ones switch to a new
// id. When the limit is reached, the matching fails.
Engine::Task<> PhotonMatchingService::HandleUserIdConflictAsync(int32_t attemptId)
{
    if (_userIdConflictRetryCount >= MAX_USERID_CONFLICT_RETRIES) {
        _isMatching = false;
        ClearPersistentUserId();
        StopRoomScout();
        _onMatchingFailed.Raise("userid_conflict_retries_exceeded");
        co_return;
    }
    ++_userIdConflictRetryCount;
    try {
        if (_userIdConflictRetryCount == 1) {
            co_await Engine::DelayRealtime(USERID_CONFLICT_SELF_DISCONNECT_WAIT_MS / 1000.0, DestroyToken());
        } else {
            ClearPersistentUserId();
            co_await Engine::DelayRealtime(USERID_CONFLICT_RETRY_DELAY_MS / 1000.0, DestroyToken());
        }
    } catch (const Engine::OperationCanceled&) {
        co_return;
    }
    // The waits depend only on the component's lifetime, so a cancel or the timeout does not
    // interrupt them and has to be noticed here.
    if (!_timeoutFired && attemptId == _matchAttemptId)
        co_await ExecuteRandomMatching();
}

// Looks for an existing room for a while before creating one, so that players who start together
// do not each end up alone in their own. It goes through a first join, repeated joins within a
// random window, and finally a combined join or create.
Engine::Task<Engine::Owned<Relay::RelayClient>> PhotonMatchingService::ConnectRandomJoinFirstAsync(
    Relay::MatchmakingArguments args)
{
    Engine::Owned<Relay::RelayClient> client = Engine::New<Relay::RelayClient>(args.Settings);
    // The connector works on this client, so after a join that found no room the connection is
    // still there and the window below reuses it.
    args.Client = client;
    args.JoinOnly = true;
    bool noMatch = false;
    try {
        co_await Relay::RoomConnector::ConnectToRoomAsync(args);
    } catch (const Relay::RelayError& error) {
        if (error.Code != Relay::ErrorCode::NoRandomMatchFound) {
            DisconnectClientInBackground(client);
            throw;
        }
        noMatch = true;
    } catch (...) {
        DisconnectClientInBackground(client);
        throw;
    }
    if (!noMatch)
        co_return client;

    try {
        // After a move or the exit from a dead room, the window is drawn from the recovery range
        // instead of the first-time range.
        const bool recovered = _concurrentRecoveryAttemptCount > 0 || _zombieRoomExitCount > 0;
        const float window = recovered
            ? TimingRandom().Range(RECOVERY_JOIN_ONLY_WINDOW_MIN_SECONDS, RECOVERY_JOIN_ONLY_WINDOW_MAX_SECONDS)
            : TimingRandom().Range(JOIN_ONLY_WINDOW_MIN_SECONDS, JOIN_ONLY_WINDOW_MAX_SECONDS);
        const int32_t windowSteps = Steps(window);
        const int32_t retrySteps = Steps(JOIN_ONLY_RETRY_INTERVAL_SECONDS);
        int32_t nextTry = retrySteps;
        // With a window of 2.0 s and an interval of 0.5 s there are 20 steps, and joins are tried
        // after steps 5, 10, 15 and 20. A window shorter than the interval goes straight to the
        // final join or create. Time spent inside a join is not counted.
        for (int32_t elapsed = 0; elapsed < windowSteps;) {
            // OnUpdate services only _client, which is not set yet, so the connection has to be
            // pumped here.
            client->Service();
            co_await Engine::DelayRealtime(0.1, args.Token);
            ++elapsed;
            if (elapsed < nextTry)
                continue;
            nextTry += retrySteps;
            if (co_await TryJoinScoutCandidateAsync(client, args))
                co_return client;
            const Relay::OperationResult result = co_await Relay::RoomConnector::ServiceUntilDone(
                client, client->JoinRandomRoomAsync(BuildJoinRandomArgs(args), args.Token));
            if (result.Ok())
                co_return client;
            // No match, a closed room and a full room are ordinary results of competing with other
            // players and lead to the next try. Anything else ends the attempt through the catch
            // block, which also drops the client.
            if (result.Code != Relay::ErrorCode::NoRandomMatchFound && result.Code != Relay::ErrorCode::GameClosed
                && result.Code != Relay::ErrorCode::GameFull)
                throw Relay::RelayError(result.Code, fmt::format("랜덤 join-only 재시도 실패 '{}'", result.Code));
        }
        if (co_await TryJoinScoutCandidateAsync(client, args))
            co_return client;
        // One request covers both joining and creating, so a room that appeared since the last try
        // is still found before a new one is opened.
        const Relay::OperationResult result = co_await Relay::RoomConnector::ServiceUntilDone(client,
            client->JoinRandomOrCreateRoomAsync(BuildJoinRandomArgs(args), args.Room, args.Token));
        if (!result.Ok())
            throw Relay::RelayError(result.Code, fmt::format("JoinRandomOrCreate 실패 '{}'", result.Code));
    } catch (...) {
        DisconnectClientInBackground(client);
        throw;
    }
    co_return client;
}

Engine::Task<bool> PhotonMatchingService::TryJoinScoutCandidateAsync(
    Engine::Owned<Relay::RelayClient> client, Relay::MatchmakingArguments args)
{
    if (_isPvpMatching)
        co_return false;
    EnsureRoomScoutStarted();
    // The player's own last room is passed along with the last failed one, so that a waiter who
    // has just moved out is not sent back to a room still shown in the listing.
    const auto candidate
        = _roomScout->TryGetCandidateRoom(BuildScoutCriteria(), _lastOwnRoomName, ScoutExcludedRoomName(), true);
    if (!candidate)
        co_return false;
    const Relay::OperationResult result = co_await Relay::RoomConnector::ServiceUntilDone(
        client, client->JoinRoomAsync(candidate->RoomName, args.Token));
    // Checked before the result is used: a cancelled join throws, and the room is not marked as
    // failed for a reason that has nothing to do with it.
    args.Token.ThrowIfCancellationRequested();
    if (result.Ok())
        co_return true;
    MarkFailedTargetRoom(candidate->RoomName);
    co_return false;
}

// Leaves a room whose match has already started and runs another attempt. The client is taken out
// of _client first, so OnUpdate and the callbacks no longer see it during the leave.
Engine::Task<> PhotonMatchingService::LeaveStartedRoomAndRetryAsync(int32_t attemptId)
{
    if (!_client)
        co_return;
    Engine::Owned<Relay::RelayClient> client = std::move(_client);
    _client = {};
    const std::string roomName = client->CurrentRoom() ? client->CurrentRoom()->Name : std::string {};
    _isWaitingForPlayers = false;
    ++_startedRoomExitCount;
    // Marking the room keeps the scout from proposing it again right away, and the exit count
    // leads to a private room name if this keeps happening.
    MarkFailedTargetRoom(roomName);
    try {
        co_await Relay::RoomConnector::ServiceUntilDone(client,
            client->LeaveRoomAsync(false, _cancellationTokenSource.Token(), LEAVE_STARTED_ROOM_TIMEOUT_SECONDS));
    } catch (...) {
    }
    UnregisterCallbacks(client);
    DisconnectClientInBackground(std::move(client));
    // Leaving takes time, so a cancel or the timeout may have come in between; then no new attempt
    // begins.
    if (attemptId == _matchAttemptId && _isMatching && !_timeoutFired) {
        _isMatching = false;
        co_await ExecuteRandomMatching();
    }
}

// ---------------------------------------------------------------------------------------------------------------------
// The frame

void PhotonMatchingService::OnUpdate()
{
    if (_isWaitingForPlayers && _client) {
        // The local copy keeps the client alive during Service, whose callbacks can clear _client,
        // for example when a guest's host leaves.
        const Engine::Owned<Relay::RelayClient> client = _client;
        client->Service();
    }
    if (_roomScout)
        _roomScout->Service();
    SyncWaitingRoomBracketGap();

    // Friend rooms wait without a limit, and a timeout of zero or less switches the countdown off.
    if (!_isMatching || _isFriendMatching || _timeoutFired || _matchTimeoutSeconds <= 0)
        return;
    // Time is counted unscaled, so a paused or slowed game does not lengthen the wait. It also
    // goes on across retries, since only a new matching resets it.
    _waitElapsed += Engine::Time::UnscaledDeltaTime();
    if (_waitElapsed < GetEffectiveMatchTimeout())
        return;
    if (!_isPvpMatching) {
        // If the partner is already in the room when the limit is reached, the timeout is held
        // back so that the match can complete. It is not marked as fired, so it is tested again
        // next frame if the partner goes.
        if (_isWaitingForPlayers && _client && CountActivePlayers(_client->CurrentRoom()) >= REQUIRED_PLAYERS)
            return;
        _timeoutFired = true;
        StopRoomScout();
        _onMatchingTimeout.Raise();
        return;
    }
    // At the PvP limit the master starts with whoever is present. Other clients leave the flag
    // unset and test this each frame, so one that becomes master later, or enters a room after the
    // limit, can still give the signal.
    if (_isWaitingForPlayers && _client && _client->InRoom() && _client->IsMasterClient()) {
        _timeoutFired = true;
        SignalPvpMatchStart();
    }
}

void PhotonMatchingService::OnDestroy()
{
    StopRoomScout();
    ++_matchAttemptId;
    // The client is not disconnected here: after a match PhotonMatchSession holds it for the
    // battle, and it has to outlive the lobby. Only the registration that points to this object is
    // removed.
    UnregisterCallbacks(_client);
    _cancellationTokenSource.Cancel();
}

void PhotonMatchingService::OnQuit()
{
    if (_client)
        DisconnectClientInBackground(_client);
}

// ---------------------------------------------------------------------------------------------------------------------
// Relay callbacks

void PhotonMatchingService::OnPlayerEnteredRoom(const Relay::PlayerInfo&)
{
    if (!_client || !_isMatching || !_isWaitingForPlayers)
        return;
    if (CountActivePlayers(_client->CurrentRoom()) < RequiredPlayers())
        return;
    // In co-op each client completes by itself once the room is full. In PvP only the master
    // writes the start property, and everyone, including the master, completes when that change
    // arrives, so all work from the same list of players.
    if (!_isPvpMatching)
        MatchComplete();
    else if (_client->IsMasterClient())
        SignalPvpMatchStart();
}

void PhotonMatchingService::OnPlayerLeftRoom(const Relay::PlayerInfo& player)
{
    const EMatchPhase phase = MatchPhaseTracker::Current();
    // While the battle is loading, a departure must not leave the handshake waiting for its full
    // time. Setting _opponentReady ends that loop, and in co-op _divertedToBot then stops
    // MatchCompleteAsync from reporting success. PvP goes on without the player.
    if (phase == EMatchPhase::SceneLoading) {
        if (_isPvpMatching) {
            _opponentReady = true;
        } else if (player.ActorNumber == _matchedOpponentActorNumber) {
            _opponentReady = true;
            DivertToBotMatch(fmt::format("opponent_left_during_load actor={}", player.ActorNumber));
        }
        return;
    }
    // A waiting guest cannot do anything in a room whose host has gone, so the matching ends and
    // the seat is given up.
    if (phase == EMatchPhase::Lobby && _isMatching && _isFriendRoomGuest) {
        _isMatching = false;
        _isFriendMatching = false;
        _isFriendRoomGuest = false;
        _isWaitingForPlayers = false;
        MatchPhaseTracker::SetPhase(EMatchPhase::None);
        CleanLeaveClient();
        _onFriendRoomJoinFailed.Raise("host_left");
    }
}

void PhotonMatchingService::OnPlayerPropertiesUpdate(const Relay::PlayerInfo& player, const Relay::Properties& changed)
{
    const Relay::PlayerInfo* local = _client ? _client->LocalPlayer() : nullptr;
    // The player's own ready property is skipped here; taking it for the opponent's would end the
    // handshake at once.
    if (local && player.ActorNumber == local->ActorNumber)
        return;
    if (ReadFlagProperty(changed, READY_PROPERTY_KEY))
        _opponentReady = true;
}

void PhotonMatchingService::OnRoomPropertiesUpdate(const Relay::Properties& changed)
{
    if (!_isMatching || !_isPvpMatching || !ReadFlagProperty(changed, PVP_MATCH_START_KEY))
        return;
    // Someone who entered after the master had listed the players does not belong to this match.
    // The callbacks are removed at once, but the leave starts a frame later because this code runs
    // inside the client's own callback.
    if (IsExcludedFromPvpStart(changed)) {
        UnregisterCallbacks(_client);
        LeaveLateJoinedPvpRoomAsync(_matchAttemptId).Forget();
        return;
    }
    _timeoutFired = true;
    MatchComplete();
}

void PhotonMatchingService::OnCustomAuthenticationFailed(const std::string& message)
{
    RLog::LogError("[PhotonMatching] 커스텀 인증 실패: " + message, LogTag);
}

void PhotonMatchingService::OnDisconnected(Relay::DisconnectCause cause)
{
    // Disconnects started by the game itself are expected and are not reported as a lost
    // connection.
    if (cause == Relay::DisconnectCause::DisconnectByClientLogic || cause == Relay::DisconnectCause::ApplicationQuit)
        return;
    // The channel is told in every phase, also during a battle; the handling after it concerns
    // only a matching in the lobby. A recovery already under way deals with its own connections
    // and is left alone.
    if (const auto channel = EventHub::Instance()->GetEvent<NetworkLifecycleEventChannel>())
        channel->LocalDisconnected(cause);
    if (!_isMatching || MatchPhaseTracker::Current() != EMatchPhase::Lobby || _isRecoveringFriendRoom)
        return;
    if (CanRecoverFriendRoom()) {
        RecoverFriendRoomInternalAsync().Forget();
        return;
    }
    _isMatching = false;
    _isWaitingForPlayers = false;
    MatchPhaseTracker::SetPhase(EMatchPhase::None);
    StopRoomScout();
    _onMatchingFailed.Raise(Relay::NameOf(cause));
}

// ---------------------------------------------------------------------------------------------------------------------
// PvP start

void PhotonMatchingService::SignalPvpMatchStart()
{
    if (!_client || !_client->InRoom() || !_client->IsMasterClient())
        return;
    std::vector<int32_t> actors;
    // Lists the active players at the moment of the start. With actors 1, 2 and 4, where 2 is
    // inactive, the list is 1 and 4, and a player who arrives as actor 5 finds themselves not
    // listed and leaves.
    for (const Relay::PlayerInfo& player : _client->CurrentRoom()->Players)
        if (!player.IsInactive)
            actors.push_back(player.ActorNumber);
    // The flag and the list go out in one change, because receivers look for the list among the
    // same changed properties that carry the flag.
    Relay::Properties changes;
    changes.InsertOrAssign(PVP_MATCH_START_KEY, true);
    changes.InsertOrAssign(PVP_START_ACTORS_KEY, std::move(actors));
    _client->SetRoomPropertiesAsync(std::move(changes)).Forget();
}

bool PhotonMatchingService::IsExcludedFromPvpStart(const Relay::Properties& propertiesThatChanged) const
{
    const Relay::PropertyValue* value = propertiesThatChanged.Find(PVP_START_ACTORS_KEY);
    const auto* actors = value ? std::get_if<std::vector<int32_t>>(value) : nullptr;
    // Without a readable list, or when the local actor number is unknown, the player counts as
    // included and starts. An empty list excludes everyone.
    if (!actors || !_client || !_client->LocalPlayer())
        return false;
    const int32_t local = _client->LocalPlayer()->ActorNumber;
    if (local <= 0)
        return false;
    return actors->empty() || std::ranges::find(*actors, local) == actors->end();
}

Engine::Task<> PhotonMatchingService::LeaveLateJoinedPvpRoomAsync(int32_t attemptId)
{
    if (!co_await Engine::NextFrame(DestroyToken()).SuppressCancellation())
        co_return;
    if (attemptId == _matchAttemptId)
        co_await LeaveStartedRoomAndRetryAsync(attemptId);
}

// ---------------------------------------------------------------------------------------------------------------------
// Completion

void PhotonMatchingService::MatchComplete()
{
    MatchCompleteAsync().Forget();
}

void PhotonMatchingService::RecordNetworkSession()
{
    const auto userData = UserData();
    if (!userData || !userData->UserNetworkSessionModel() || !_client || !_client->CurrentRoom())
        return;
    const int matchType = MatchSessionType::IsPvpMatch() ? static_cast<int>(EMatchType::PvP)
                                                         : static_cast<int>(MatchSessionType::Current());
    userData->UserNetworkSessionModel()->Set(
        _client->CurrentRoom()->Name, _client->Region(), _client->UserId(), matchType, PvpMatchSession::DungeonIdx());
}

// Turns a full room into a match. It closes the room, hands the client to PhotonMatchSession and,
// in co-op, waits for the partner's ready mark before reporting success. Without that mark the
// match is diverted.
Engine::Task<> PhotonMatchingService::MatchCompleteAsync()
{
    StopRoomScout();
    const int32_t attemptId = _matchAttemptId;
    _isWaitingForPlayers = false;
    _isMatching = false;
    // The friend flags are copied before they are cleared, because DivertToBotMatch may need them
    // long after the matching itself has ended.
    _wasFriendMatch = _isFriendMatching;
    _wasFriendHost = _isFriendMatching && !_isFriendRoomGuest;
    _isFriendMatching = false;
    _isFriendRoomGuest = false;
    _opponentReady = false;
    _divertedToBot = false;
    _matchedOpponentActorNumber = FindOpponentActorNumber(_client.Get());
    _onMatchCompleteStarted.Raise();
    MatchPhaseTracker::SetPhase(EMatchPhase::SceneLoading);
    PhotonMatchSession::SetClient(Engine::Ref<Relay::RelayClient>(_client));
    PhotonMatchSession::SetRejoinSession(false);
    // Closes the room to further joins, while the empty second argument leaves its visibility as
    // it is. RecoverFriendHostToWaiting opens it again if the friend drops out.
    if (_client && _client->InRoom() && _client->IsMasterClient())
        _client->SetRoomStateAsync(false, std::nullopt).Forget();
    RecordNetworkSession();
    if (_client && _client->InRoom()) {
        Relay::Properties changes;
        changes.InsertOrAssign(MATCH_IN_PROGRESS_KEY, true);
        _client->SetRoomPropertiesAsync(std::move(changes)).Forget();
    }
    // The room changes above are only queued, so they are pushed out before scene loading can
    // delay the next Service call.
    FlushOutgoingCommands();
    const bool ready = _isPvpMatching ? true : co_await WaitForReadyHandshakeAsync();
    // A departure during the wait has already been dealt with by OnPlayerLeftRoom. The id covers a
    // friend host who has gone back to waiting, since _divertedToBot is cleared again in that
    // case.
    if (attemptId != _matchAttemptId || _divertedToBot)
        co_return;
    if (ready)
        _onMatchingSuccess.Raise();
    else
        DivertToBotMatch("handshake_timeout");
}

Engine::Task<bool> PhotonMatchingService::WaitForReadyHandshakeAsync()
{
    // Holds its own reference, because a callback during the wait can clear _client.
    const Engine::Owned<Relay::RelayClient> client = _client;
    if (!client || !client->LocalPlayer())
        co_return false;
    _isWaitingForPlayers = true;
    struct WaitingScope {
        PhotonMatchingService* service;
        ~WaitingScope() { service->_isWaitingForPlayers = false; }
    } scope { this };
    Relay::Properties ready;
    ready.InsertOrAssign(READY_PROPERTY_KEY, true);
    client->SetLocalPlayerPropertiesAsync(std::move(ready)).Forget();
    FlushOutgoingCommands();
    const int32_t local = client->LocalPlayer()->ActorNumber;
    // The partner may have set the mark before this client got here. No update would follow for
    // that, so the properties already present are read once.
    for (const Relay::PlayerInfo& player : client->CurrentRoom()->Players)
        if (player.ActorNumber != local && ReadFlagProperty(player.CustomProperties, READY_PROPERTY_KEY))
            _opponentReady = true;
    const int32_t limit = Steps(READY_HANDSHAKE_TIMEOUT_SECONDS);
    // Polls in steps of 100 ms, so a timeout of 5 s would give 50 rounds. Both the partner's mark
    // and the partner's departure end it early through _opponentReady.
    for (int32_t elapsed = 0; !_opponentReady && elapsed < limit; ++elapsed) {
        client->Service();
        if (!co_await Engine::DelayRealtime(0.1, DestroyToken()).SuppressCancellation())
            co_return false;
    }
    co_return _opponentReady;
}

void PhotonMatchingService::DivertToBotMatch(std::string reason)
{
    // A departure and the handshake timeout can both ask for the diversion; only the first takes
    // effect.
    if (_divertedToBot)
        return;
    _divertedToBot = true;
    // Friend matches do not continue against a bot: the host returns to the open room, and the
    // guest goes back to the lobby.
    if (_wasFriendMatch) {
        if (_wasFriendHost)
            RecoverFriendHostToWaiting(reason);
        else
            AbortFriendMatchToLobby(reason);
        return;
    }
    StopRoomScout();
    if (!_botMatchingServiceForFallback) {
        _onMatchingFailed.Raise(reason);
        return;
    }
    // Clearing the session only drops its references; CleanupClient below does the disconnecting.
    // Both the session and the saved network session are gone before the bot match begins, so
    // neither points to the abandoned room.
    PhotonMatchSession::Clear();
    if (const auto userData = UserData(); userData && userData->UserNetworkSessionModel())
        userData->UserNetworkSessionModel()->Clear();
    CleanupClient();
    MatchPhaseTracker::SetPhase(EMatchPhase::None);
    _botMatchingServiceForFallback->TriggerBotFallback(BotDifficulty::Normal, false);
}

// ---------------------------------------------------------------------------------------------------------------------
// Recovery of two lone waiters, zombie rooms, joins by name

void PhotonMatchingService::CheckRecoveryAgain(float delaySeconds)
{
    AttemptConcurrentMatchRecoveryAsync(false, delaySeconds).Forget();
}

// One round for a player waiting alone: wait, look for another waiter's room, then move there,
// stay and schedule another round, or leave and search again. A round for a room with dead seats
// skips the search and leaves.
Engine::Task<> PhotonMatchingService::AttemptConcurrentMatchRecoveryAsync(
    bool isZombieRoomExit, float delayOverrideSeconds)
{
    // Once the matching has lasted this long no more moves are made, and the player stays in the
    // room until someone joins or the timeout fires.
    if (RealNow() - _matchStartRealtime >= RECOVERY_ABSOLUTE_DEADLINE_SECONDS)
        co_return;
    const int32_t attemptId = _matchAttemptId;
    const float delay = delayOverrideSeconds >= 0 ? delayOverrideSeconds : GetRecoveryDelaySeconds(isZombieRoomExit);
    if (!co_await Engine::Delay(delay, _cancellationTokenSource.Token()).SuppressCancellation())
        co_return;
    // Everything is read again after the delay. The count uses REQUIRED_PLAYERS in PvP as well, so
    // a PvP room that already has that many active players is not broken up.
    if (attemptId != _matchAttemptId || !_isMatching || !_isWaitingForPlayers || _timeoutFired || !_client
        || CountActivePlayers(_client->CurrentRoom()) >= REQUIRED_PLAYERS)
        co_return;

    std::optional<std::string> target;
    if (!isZombieRoomExit) {
        EnsureRoomScoutStarted();
        SyncWaitingRoomBracketGap();
        const std::string ownRoom = _client->CurrentRoom() ? _client->CurrentRoom()->Name : std::string {};
        auto candidate = _roomScout->TryGetCandidateRoom(
            BuildScoutCriteria(), ownRoom, _isPvpMatching ? std::string {} : ScoutExcludedRoomName(), false);
        // For co-op the scout is already told to skip this room. For PvP it is not, so a failed
        // target is dropped here and the round goes on as if there were no candidate.
        if (candidate && IsExcludedTargetRoom(candidate->RoomName))
            candidate.reset();
        if (candidate) {
            // While the bracket publisher still needs to settle for this pair of brackets, the
            // move waits for the remaining time. The added jitter keeps both sides from checking
            // again at the same moment.
            if (!_isPvpMatching && _bracketPublisher.NeedsSettle(_matchBracket, candidate->Bracket)) {
                CheckRecoveryAgain(_bracketPublisher.SettleRemainingSeconds()
                    + TimingRandom().Range(0.0f, SETTLE_RECHECK_JITTER_SECONDS));
                co_return;
            }
            // When both waiters can see each other, only the one with the greater room name moves:
            // the owner of "A" stays and the owner of "B" goes to "A". Without this rule both
            // could leave at once and each find an empty room.
            if (candidate->SeesMe && ownRoom < candidate->RoomName) {
                CheckRecoveryAgain();
                co_return;
            }
            ++_concurrentRecoveryAttemptCount;
            // A scout that is in the lobby and finds nobody is believed, so the player stays.
            // Without a listing the player leaves blindly with the given chance: at 0.3, a draw of
            // 0.7 stays and a draw of 0.1 leaves.
            target = candidate->RoomName;
        } else if (_roomScout->IsLobbyJoined() || TimingRandom().Value() >= RECOVERY_LEAVE_PROBABILITY) {
            CheckRecoveryAgain();
            co_return;
        } else {
            ++_concurrentRecoveryAttemptCount;
        }
    }

    CloseRoomIfMaster(_client);
    _lastOwnRoomName = _client->CurrentRoom() ? _client->CurrentRoom()->Name : std::string {};
    _isWaitingForPlayers = false;
    Engine::Owned<Relay::RelayClient> client = std::move(_client);
    _client = {};
    UnregisterCallbacks(client);
    // The disconnect is awaited because the next connection uses the same user id, which the relay
    // could otherwise still count as active.
    co_await DisconnectQuietlyAsync(std::move(client));
    if (attemptId != _matchAttemptId || !_isMatching || _timeoutFired)
        co_return;
    _isMatching = false;
    if (target) {
        // False means that the join itself failed, and the random search takes over. True means
        // that there is nothing left to do here, also when the attempt was cancelled or
        // superseded.
        if (!co_await TryJoinRoomByNameAsync(*target) && !_timeoutFired)
            co_await ExecuteRandomMatching();
        co_return;
    }
    co_await ExecuteRandomMatching();
}

Engine::Task<bool> PhotonMatchingService::TryJoinRoomByNameAsync(std::string roomName)
{
    _isWaitingForPlayers = false;
    _isMatching = true;
    MatchPhaseTracker::SetPhase(EMatchPhase::Lobby);
    const int32_t attemptId = ResetCancellationTokenSource();
    std::exception_ptr failure;
    try {
        Relay::MatchmakingArguments args;
        args.Settings = CreateAppSettings();
        args.Room = BuildRoomOptions(RoomMaxPlayers());
        args.RoomName = roomName;
        args.JoinOnly = true;
        args.Token = _cancellationTokenSource.Token();
        Engine::Owned<Relay::RelayClient> client = co_await Relay::RoomConnector::ConnectToRoomAsync(std::move(args));
        if (attemptId != _matchAttemptId) {
            // The room is only joined and belongs to someone else, so unlike in
            // ExecuteRandomMatching it is not closed when the result comes too late.
            DisconnectClientInBackground(std::move(client));
            co_return true;
        }
        _client = client;
        if (_timeoutFired || !_isMatching) {
            _client = {};
            DisconnectClientInBackground(std::move(client));
            co_return true;
        }
        if (ShouldLeaveStartedRoom(client->CurrentRoom())) {
            co_await LeaveStartedRoomAndRetryAsync(attemptId);
            co_return true;
        }
        _startedRoomExitCount = 0;
        RegisterCallbacks(client);
        // The scout has done its work once the target is reached. If the other player has gone
        // meanwhile, BeginWaitingAlone starts it again.
        StopRoomScout();
        const int32_t active = CountActivePlayers(client->CurrentRoom());
        if (active >= RequiredPlayers()) {
            MatchComplete();
            co_return true;
        }
        _isWaitingForPlayers = true;
        if (active == 1 && client->IsMasterClient())
            BeginWaitingAlone();
        co_return true;
    } catch (...) {
        failure = std::current_exception();
    }
    if (attemptId != _matchAttemptId)
        co_return true;
    _isMatching = false;
    if (IsCancellation(failure))
        co_return true;
    MarkFailedTargetRoom(roomName);
    co_return false;
}

// Takes back the seat in an interrupted match under the stored user id. It raises no matching
// events: a failure of any kind is reported as false, and success leaves the client in
// PhotonMatchSession marked as a rejoin.
Engine::Task<bool> PhotonMatchingService::TryRejoin(std::string roomName, std::string region, std::string)
{
    if (roomName.empty())
        co_return false;
    const std::string userId = GetOrCreatePersistentUserId();
    const int32_t attemptId = ResetCancellationTokenSource();
    try {
        Relay::MatchmakingArguments args;
        args.Settings = CreateAppSettings();
        args.Room = BuildRoomOptions(ROOM_MAX_PLAYERS);
        args.Token = _cancellationTokenSource.Token();
        Relay::ReconnectInformation info { roomName, region, GetAppVersion(), userId };
        Engine::Owned<Relay::RelayClient> client
            = co_await Relay::RoomConnector::ReconnectToRoomAsync(std::move(args), std::move(info));
        if (attemptId == _matchAttemptId && client && client->InRoom()) {
            _client = client;
            RegisterCallbacks(client);
            PhotonMatchSession::SetClient(Engine::Ref<Relay::RelayClient>(client));
            PhotonMatchSession::SetRejoinSession(true);
            co_return true;
        }
        DisconnectClientInBackground(std::move(client));
    } catch (...) {
    }
    co_return false;
}

// ---------------------------------------------------------------------------------------------------------------------
// Friend rooms

std::string PhotonMatchingService::GenerateFriendRoomCode()
{
    // Pads to four digits, so a draw of 42 becomes "0042".
    return fmt::format("{:04d}", Engine::Random::Shared().Range(0, 10000));
}

Relay::MatchmakingArguments PhotonMatchingService::BuildFriendArguments(
    const std::string& roomName, bool joinOnly) const
{
    Relay::MatchmakingArguments args;
    args.Settings = CreateAppSettings();
    args.Room = BuildRoomOptions(FRIEND_ROOM_MAX_PLAYERS);
    // Other players see a digest of the user id, never the id itself: the id is what takes a seat back.
    args.Room.CustomProperties.InsertOrAssign(ROOM_CREATOR_KEY, Relay::PublicUserIdOf(args.Settings.UserId));
    args.Room.CustomProperties.InsertOrAssign(DIFFICULTY_PROPERTY_KEY, static_cast<int32_t>(_matchDifficulty));
    args.RoomName = roomName;
    args.JoinOnly = joinOnly;
    args.Token = _cancellationTokenSource.Token();
    return args;
}

// A host joins or creates by code, so an already used code can lead into another host's room. The
// stored creator digest tells them apart. A room without the property counts as the player's own,
// and a value that is not text counts as foreign.
bool PhotonMatchingService::IsForeignFriendRoom(const Relay::RelayClient& client) const
{
    const Relay::RoomState* room = client.CurrentRoom();
    const Relay::PropertyValue* host = room ? room->CustomProperties.Find(ROOM_CREATOR_KEY) : nullptr;
    if (!host)
        return false;
    const auto* text = std::get_if<std::string>(host);
    return !text || *text != client.PublicUserId();
}

bool PhotonMatchingService::IsFriendRoomDifficultyMismatch(const Relay::RelayClient& client) const
{
    const Relay::RoomState* room = client.CurrentRoom();
    // A room that does not state a difficulty is accepted, while one whose value cannot be read as
    // a number is a mismatch.
    if (!room || !room->CustomProperties.Contains(DIFFICULTY_PROPERTY_KEY))
        return false;
    const auto difficulty = ReadIntProperty(room->CustomProperties, DIFFICULTY_PROPERTY_KEY);
    return !difficulty || *difficulty != static_cast<int32_t>(StageDifficulty());
}

bool PhotonMatchingService::CanRecoverFriendRoom() const
{
    return _isMatching && _isFriendMatching && !_isFriendRoomGuest && !_isRecoveringFriendRoom
        && MatchPhaseTracker::Current() == EMatchPhase::Lobby && !_friendRoomCode.empty();
}

// Asked during a recovery, when _isRecoveringFriendRoom is set. CanRecoverFriendRoom would be
// false then, so this test leaves that flag out.
bool PhotonMatchingService::IsRecoveryStillValid() const
{
    return _isMatching && _isFriendMatching && !_isFriendRoomGuest
        && MatchPhaseTracker::Current() == EMatchPhase::Lobby;
}

void PhotonMatchingService::CreateFriendRoom()
{
    if (_isMatching)
        return;
    _isPvpMatching = false;
    _isMatching = true;
    _isFriendMatching = true;
    _isFriendRoomGuest = false;
    _isWaitingForPlayers = false;
    _waitElapsed = 0;
    _timeoutFired = false;
    _matchDifficulty = StageDifficulty();
    _matchTimeoutSeconds = 0;
    MatchPhaseTracker::SetPhase(EMatchPhase::Lobby);
    CreateFriendRoomWithRetryAsync(5, {}).Forget();
}

Engine::Task<> PhotonMatchingService::CreateFriendRoomWithRetryAsync(int32_t maxRetries, std::string preferredCode)
{
    for (int32_t attempt = 1; attempt <= maxRetries; ++attempt) {
        // The preferred code is used only for the first try, which lets a recovered host keep the
        // code the friend already has. If "0042" is taken, the remaining tries use random codes.
        const std::string code = attempt == 1 && !preferredCode.empty() ? preferredCode : GenerateFriendRoomCode();
        const int32_t attemptId = ResetCancellationTokenSource();
        std::exception_ptr failure;
        bool nextCode = false;
        try {
            Engine::Owned<Relay::RelayClient> client
                = co_await Relay::RoomConnector::ConnectToRoomAsync(BuildFriendArguments(code, false));
            if (attemptId != _matchAttemptId) {
                DisconnectClientInBackground(std::move(client));
                co_return;
            }
            _client = client;
            if (!_isMatching) {
                _client = {};
                DisconnectClientInBackground(std::move(client));
                co_return;
            }
            // The player has landed in another host's room. The disconnect is awaited before the
            // next code is tried, since the same user id connects again.
            if (IsForeignFriendRoom(*client)) {
                _client = {};
                co_await DisconnectQuietlyAsync(std::move(client));
                if (attemptId != _matchAttemptId)
                    co_return;
                nextCode = true;
            } else {
                RegisterCallbacks(client);
                _friendRoomCode = client->CurrentRoom() && !client->CurrentRoom()->Name.empty()
                    ? client->CurrentRoom()->Name
                    : code;
                _friendRoomRegion = client->Region();
                _onFriendRoomCreated.Raise(_friendRoomCode);
                _isWaitingForPlayers = true;
                co_return;
            }
        } catch (...) {
            failure = std::current_exception();
        }
        if (nextCode)
            continue;
        if (attemptId != _matchAttemptId)
            co_return;
        if (IsCancellation(failure)) {
            _isMatching = false;
            co_return;
        }
        // A code collision goes on to the next code; other relay errors end the loop with a
        // failure.
        if (IsRelayCode(failure, Relay::ErrorCode::GameIdAlreadyExists))
            continue;
        _isMatching = false;
        _onMatchingFailed.Raise(MessageOf(failure));
        co_return;
    }
    _isMatching = false;
    _onMatchingFailed.Raise("code_collision_max_retries");
}

void PhotonMatchingService::JoinFriendRoom(std::string code)
{
    if (_isMatching)
        return;
    _isPvpMatching = false;
    if (code.empty()) {
        _onFriendRoomJoinFailed.Raise("empty_code");
        return;
    }
    JoinFriendRoomInternalAsync(std::move(code), true).Forget();
}

void PhotonMatchingService::FailFriendGuestJoin(const std::string& reason)
{
    _isMatching = false;
    CleanupClient();
    _onFriendRoomJoinFailed.Raise(reason);
}

// The caller must have stored the client in _client first, because both CleanLeaveClient and
// MatchComplete work on that field.
void PhotonMatchingService::HandleFriendGuestClient(Engine::Owned<Relay::RelayClient> client)
{
    RegisterCallbacks(client);
    // Tested before the players are counted, because a full room would otherwise start a match
    // between two players on different difficulties.
    if (IsFriendRoomDifficultyMismatch(*client)) {
        _isMatching = false;
        CleanLeaveClient();
        _onFriendRoomJoinFailed.Raise("difficulty_mismatch");
        return;
    }
    if (CountActivePlayers(client->CurrentRoom()) >= REQUIRED_PLAYERS)
        MatchComplete();
    else
        _isWaitingForPlayers = true;
}

Engine::Task<> PhotonMatchingService::JoinFriendRoomInternalAsync(std::string code, bool retryOnActiveJoiner)
{
    _friendRoomCode = code;
    _isMatching = true;
    _isFriendMatching = true;
    _isFriendRoomGuest = true;
    _isWaitingForPlayers = false;
    _waitElapsed = 0;
    _timeoutFired = false;
    _friendGuestRetried = false;
    _matchTimeoutSeconds = 0;
    _matchDifficulty = StageDifficulty();
    MatchPhaseTracker::SetPhase(EMatchPhase::Lobby);
    const int32_t attemptId = ResetCancellationTokenSource();
    std::exception_ptr failure;
    try {
        Engine::Owned<Relay::RelayClient> client
            = co_await Relay::RoomConnector::ConnectToRoomAsync(BuildFriendArguments(code, true));
        if (attemptId != _matchAttemptId) {
            DisconnectClientInBackground(std::move(client));
            co_return;
        }
        if (!_isMatching) {
            DisconnectClientInBackground(std::move(client));
            co_return;
        }
        _client = client;
        HandleFriendGuestClient(std::move(client));
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (attemptId != _matchAttemptId)
        co_return;
    if (IsCancellation(failure)) {
        _isMatching = false;
        co_return;
    }
    // The relay still counts this user as active in the room, probably through an earlier
    // connection. One more try is made after a second; the false argument keeps it from repeating.
    if (IsRelayCode(failure, Relay::ErrorCode::JoinFailedFoundActiveJoiner) && retryOnActiveJoiner) {
        CleanupClient();
        if (!co_await Engine::DelayRealtime(1.0, DestroyToken()).SuppressCancellation())
            co_return;
        if (attemptId == _matchAttemptId)
            co_await JoinFriendRoomInternalAsync(code, false);
        co_return;
    }
    const auto relayCode = RelayCodeOf(failure);
    std::string reason = "unknown";
    if (relayCode == Relay::ErrorCode::GameDoesNotExist)
        reason = "not_found";
    else if (relayCode == Relay::ErrorCode::GameClosed)
        reason = "closed";
    else if (relayCode == Relay::ErrorCode::GameFull)
        reason = "full";
    FailFriendGuestJoin(reason);
}

void PhotonMatchingService::RetryFriendRoomJoin()
{
    // Allows one retry for each join, since the flag is reset only when a join or a new matching
    // begins.
    if (!_isMatching || !_isFriendRoomGuest || _friendGuestRetried)
        return;
    _friendGuestRetried = true;
    RetryFriendGuestJoinAsync().Forget();
}

Engine::Task<> PhotonMatchingService::RetryFriendGuestJoinAsync()
{
    if (_friendRoomCode.empty() || !_isMatching || !_isFriendRoomGuest)
        co_return;
    CleanupClient();
    _isWaitingForPlayers = false;
    const int32_t attemptId = ResetCancellationTokenSource();
    try {
        Engine::Owned<Relay::RelayClient> client
            = co_await Relay::RoomConnector::ConnectToRoomAsync(BuildFriendArguments(_friendRoomCode, true));
        if (attemptId != _matchAttemptId || !_isMatching) {
            DisconnectClientInBackground(std::move(client));
            co_return;
        }
        _client = client;
        HandleFriendGuestClient(std::move(client));
    } catch (...) {
    }
}

void PhotonMatchingService::RecoverFriendRoomAsHost(double backgroundElapsedSeconds)
{
    if (!CanRecoverFriendRoom())
        return;
    // After a short absence a client that is still in its room is kept. After a longer one the
    // room is recovered even if the client reports being in it, because that state may be out of
    // date.
    if (_client && backgroundElapsedSeconds < FRIEND_ROOM_RECOVER_MIN_BACKGROUND_SECONDS && _client->InRoom())
        return;
    RecoverFriendRoomInternalAsync().Forget();
}

Engine::Task<> PhotonMatchingService::RecoverFriendRoomInternalAsync()
{
    _isRecoveringFriendRoom = true;
    struct RecoveringScope {
        PhotonMatchingService* service;
        ~RecoveringScope() { service->_isRecoveringFriendRoom = false; }
    } scope { this };
    // Copied because the fields can change while the recovery waits; a cancel, for one, clears the
    // code.
    const std::string code = _friendRoomCode;
    const std::string region = _friendRoomRegion;
    _onFriendRoomRecovering.Raise();
    std::exception_ptr failure;
    try {
        Engine::Owned<Relay::RelayClient> old = std::move(_client);
        _client = {};
        UnregisterCallbacks(old);
        if (old)
            co_await DisconnectQuietlyAsync(std::move(old));
        if (!IsRecoveryStillValid())
            co_return;
        _isWaitingForPlayers = false;
        if (!_isMatching)
            co_return;
        // Taking back the old seat comes first, as it keeps the room and anyone in it. If that
        // fails, a room is created again, with the same code as first choice.
        if (co_await TryRejoinFriendRoomAsync(code, region)) {
            if (!_isMatching) {
                CleanupClient();
                co_return;
            }
            RegisterCallbacks(_client);
            _friendRoomRegion = _client->Region();
            if (_client->IsMasterClient())
                _client->SetRoomStateAsync(true, true).Forget();
            // The friend may have joined while the host was away, and no entry callback will come
            // for that, so the count is checked here.
            if (CountActivePlayers(_client->CurrentRoom()) >= REQUIRED_PLAYERS) {
                MatchComplete();
            } else {
                _isWaitingForPlayers = true;
                _onFriendRoomCreated.Raise(code);
            }
            co_return;
        }
        if (IsRecoveryStillValid())
            co_await CreateFriendRoomWithRetryAsync(5, code);
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (IsCancellation(failure) || !IsRecoveryStillValid())
        co_return;
    // Resets the matching before the event is raised, so listeners find the service idle and can
    // start a new matching.
    CancelMatching();
    _onMatchingFailed.Raise("friend_room_recover_failed");
}

Engine::Task<bool> PhotonMatchingService::TryRejoinFriendRoomAsync(std::string roomName, std::string region)
{
    if (roomName.empty() || region.empty())
        co_return false;
    const int32_t attemptId = ResetCancellationTokenSource();
    try {
        Relay::MatchmakingArguments args = BuildFriendArguments(roomName, true);
        // Has to be filled before args is moved into the call below, because it takes the user id
        // from it.
        Relay::ReconnectInformation info { roomName, region, GetAppVersion(), args.Settings.UserId };
        Engine::Owned<Relay::RelayClient> client
            = co_await Relay::RoomConnector::ReconnectToRoomAsync(std::move(args), std::move(info));
        if (attemptId == _matchAttemptId) {
            _client = client;
            co_return true;
        }
        DisconnectClientInBackground(std::move(client));
    } catch (...) {
    }
    co_return false;
}

// Puts the host back into the same open room after the friend dropped out during loading. It
// undoes what MatchCompleteAsync changed, so the friend can join again with the same code.
void PhotonMatchingService::RecoverFriendHostToWaiting(const std::string&)
{
    // _divertedToBot is cleared below, so the new id is what makes the pending MatchCompleteAsync
    // return without reporting a result.
    ++_matchAttemptId;
    PhotonMatchSession::Clear();
    if (const auto userData = UserData(); userData && userData->UserNetworkSessionModel())
        userData->UserNetworkSessionModel()->Clear();
    if (_client && _client->InRoom() && _client->IsMasterClient()) {
        _client->SetRoomStateAsync(true, true).Forget();
        Relay::Properties changes;
        changes.InsertOrAssign(MATCH_IN_PROGRESS_KEY, false);
        _client->SetRoomPropertiesAsync(std::move(changes)).Forget();
    }
    _opponentReady = false;
    _isMatching = true;
    _isFriendMatching = true;
    _isFriendRoomGuest = false;
    _isWaitingForPlayers = true;
    _divertedToBot = false;
    _wasFriendMatch = false;
    _wasFriendHost = false;
    _matchedOpponentActorNumber = 0;
    MatchPhaseTracker::SetPhase(EMatchPhase::Lobby);
    FlushOutgoingCommands();
}

// The guest's side of a failed friend match. The session data is cleared and the phase reset
// before the event is raised, so listeners already see the lobby state.
void PhotonMatchingService::AbortFriendMatchToLobby(const std::string& reason)
{
    StopRoomScout();
    PhotonMatchSession::Clear();
    if (const auto userData = UserData(); userData && userData->UserNetworkSessionModel())
        userData->UserNetworkSessionModel()->Clear();
    // Leaving for good frees the seat: an inactive guest would block the friend's next join for minutes.
    CleanLeaveClient();
    MatchPhaseTracker::SetPhase(EMatchPhase::None);
    _onFriendMatchConnectionLost.Raise(reason);
}

} // namespace Morvane::Template
