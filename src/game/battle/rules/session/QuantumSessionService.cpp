/*
 * Runs one battle simulation at a time, from building its config to shutting its runner down.
 * Online and local starts both stop the previous session, build the config, attach a runner, add
 * the local player and then raise the started events; a start that fails raises the failed event
 * instead. From then on the per-frame update drives the runner, and input polls go through the
 * slot registry. Three runner fields hold the starting, running and stopping runner, because an
 * online start and stop each span many frames in which the runner must still be serviced.
 * Attaching also saves the shared random state, and detaching reseeds the stream from it.
 */
#include "game/battle/rules/session/QuantumSessionService.h"

#include "engine/base/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "game/backend/account/ServerMy.h"
#include "game/battle/bots/BotMatchSession.h"
#include "game/battle/bots/BotSlotRuntimeAppearance.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/map/SimulationMapData.h"
#include "game/battle/rules/match/PvpMatchSession.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/stats/SlotBonusPayloadWriter.h"
#include "game/core/RLog.h"
#include "game/core/channels/NetworkLifecycleEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/matchmaking/NicknameSanitizer.h"
#include "game/matchmaking/PhotonMatchSession.h"
#include "game/player/UserDataManager.h"
#include "game/player/hero/UserCommanderSkinModel.h"
#include "game/player/hero/UserHeroModel.h"
#include "game/player/hero/UserHeroSkinModel.h"
#include "game/player/models/UserInfoModel.h"
#include "game/player/profile/UserProfileModel.h"
#include "game/player/pvp/UserPvPBanPickModel.h"
#include "game/player/spell/UserSpellModel.h"
#include "game/services/IMembershipService.h"
#include "lockstep/LocalRunner.h"
#include "lockstep/OnlineRunner.h"
#include "relay/RelayClient.h"
#include "simulation/MatchDefinition.h"
#include "simulation/RuntimeSessionCodec.h"
#include "simulation/state/RuntimeConfig.h"
#include "simulation/state/RuntimePlayer.h"

#include <fmt/format.h>
#include <utility>

namespace Morvane::Template {
REGISTER_COMPONENT(QuantumSessionService);

namespace {

constexpr const char* LogTag = "QuantumSession";

/// One match definition serves every session: it holds no match state.
const std::shared_ptr<const MatchDefinition>& Definition()
{
    static const auto definition = std::make_shared<const MatchDefinition>();
    return definition;
}

// Reports a lost connection for both the plugin disconnect and the relay callback. Without an
// event hub or a lifecycle channel the report is dropped silently.
void RaiseLocalDisconnected(Relay::DisconnectCause cause)
{
    if (const Engine::Ref<EventHub> hub = EventHub::Instance())
        if (const auto channel = hub->GetEvent<NetworkLifecycleEventChannel>())
            channel->LocalDisconnected(cause);
}

} // namespace

std::shared_ptr<RuntimeConfig> QuantumSessionService::BuildConfig(
    const RuntimeConfigBuilder& builder, const Engine::Ref<SimulationMapData>& mapData) const
{
    // The builder runs after the map key is set, so it sees the key and may replace it. Without a
    // passed map the scene is searched, and if that finds none either, Map keeps its default. An
    // empty builder is allowed.
    auto config = std::make_shared<RuntimeConfig>();
    Engine::Ref<SimulationMapData> map = mapData;
    if (!map)
        map = Engine::SceneManager::FindObjectOfType<SimulationMapData>();
    if (map)
        config->Map = map->MapKey();
    if (builder)
        builder(*config);
    return config;
}

// Expects a non-null runner and an earlier one already detached, which StopSession sees to. The
// callbacks are set before either start path calls AddPlayer, so the answer to that call finds its
// handler in place.
void QuantumSessionService::AttachRunner(std::shared_ptr<Lockstep::Runner> runner)
{
    _runner = std::move(runner);
    // OnUpdate recognises a failed runner by address alone. A new runner could be allocated where
    // a freed one stood, and with the old pointer left here it would never be serviced.
    _failedRunner = nullptr;
    // What the presentation draws for the rules within the match (a hit's critical roll, where a skill lands) is
    // taken from the rules' stream as it stands now; the stopped session gives the stream back this state.
    if (!_drawsBeforeSession)
        _drawsBeforeSession = Engine::Random::Shared().GetState();
    _runner->OnLocalPlayerAdded = [self = Engine::Ref<QuantumSessionService>(this)](int32_t localSlot, int32_t player) {
        if (self)
            self->HandleLocalPlayerAdded(localSlot, player);
    };
    // The mismatch is logged whether or not the component can still be reached; only the event
    // needs it.
    _runner->OnChecksumError = [self = Engine::Ref<QuantumSessionService>(this)](
                                   int32_t tick, uint64_t local, uint64_t remote) {
        RLog::LogError(
            fmt::format("[Session] Checksum error tick={} local={:016x} remote={:016x}", tick, local, remote), LogTag);
        if (self)
            self->_onChecksumError.Raise(tick);
    };
    QuantumViewFrame::SetRunningGame(_runner);
    LocalPlayerSlotResolver::Initialize();
    // Must come after _runner is set, because RegisterPollInput installs no callback without a
    // runner.
    RegisterPollInput(0);
}

void QuantumSessionService::HandleLocalPlayerAdded(int32_t localSlot, int32_t enginePlayer)
{
    // The resolver learns of the player before the event goes out, so listeners can already rely
    // on it. The engine counts players from zero and PlayerNumber from one: engine player 0 is
    // raised as 1.
    LocalPlayerSlotResolver::HandleLocalPlayerAdded(localSlot, enginePlayer);
    _onLocalPlayerAdded.Raise(localSlot, PlayerNumber(enginePlayer + 1));
}

void QuantumSessionService::RegisterPollInput(int32_t localSlot)
{
    // Clears the whole registry, not just this slot, so after this call localSlot is the only one
    // with a controller.
    UnregisterPollInput();
    _slotRegistry.Register(localSlot, std::make_shared<HumanSlotController>());
    if (!_runner)
        return;
    // Every game action travels as a command: the tick's input itself stays empty whichever controller feeds it.
    _runner->OnPollInput = [self = Engine::Ref<QuantumSessionService>(this)](int32_t slot) {
        if (!self)
            return;
        // The controller is looked up at each poll instead of being captured, so one swapped in
        // through SlotRegistry() takes over from the next poll. A slot with no controller is
        // skipped.
        if (const auto controller = self->_slotRegistry.Get(slot))
            controller->TryGenerateInput(QuantumViewFrame::Predicted(), slot);
    };
}

// Has to run while _runner still points at the runner, or its poll callback would stay installed.
// The registry is cleared even when there is no runner.
void QuantumSessionService::UnregisterPollInput()
{
    if (_runner)
        _runner->OnPollInput = nullptr;
    _slotRegistry.Clear();
}

void QuantumSessionService::DetachRunner()
{
    // However many hits, mines and skills the match drew for, the draws after it (the next match's seed first) go on
    // from where they stood when it began: the screens and matches that follow play the same whatever a tutorial's
    // words or a language made of this one. They go on in a stream of their own, not over the numbers it drew.
    if (const auto before = std::exchange(_drawsBeforeSession, std::nullopt)) {
        // The exchange has emptied the saved state, so a second detach leaves the shared stream
        // alone and the next attach saves a fresh one. The new 64-bit seed is made of two 32-bit
        // draws from the saved state, and so does not depend on how many numbers the match drew.
        Engine::Random resumed;
        resumed.SetState(*before);
        Engine::Random::Shared().Seed((uint64_t { resumed.NextUInt32() } << 32) | resumed.NextUInt32());
    }
    if (!_runner)
        return;
    // Callbacks go before the shutdown begins, because an online runner is serviced for further
    // frames while it stops and would otherwise still call into this component.
    _runner->OnLocalPlayerAdded = nullptr;
    _runner->OnChecksumError = nullptr;
    _runner->OnPollInput = nullptr;
    // Only StartSession sets these two callbacks, and only on an online runner; for a local runner
    // the cast gives null and the block is skipped.
    if (auto* online = dynamic_cast<Lockstep::OnlineRunner*>(_runner.get())) {
        online->OnPluginDisconnect = nullptr;
        online->OnResynchronized = nullptr;
    }
}

Engine::Task<> QuantumSessionService::StartSession(
    Engine::Ref<Relay::RelayClient> client, RuntimeConfigBuilder builder, Engine::Ref<SimulationMapData> mapData)
{
    std::string reason;
    // The null test comes first because the others dereference the client. Only the first failing
    // check is reported: a ready client outside a room gives "current_room_null". A failed check
    // returns before StopSession, so a session already running is left as it is.
    if (!client)
        reason = "client_null";
    else if (!client->IsConnectedAndReady())
        reason = "client_not_ready";
    else if (!client->InRoom())
        reason = "current_room_null";
    if (!reason.empty()) {
        RLog::LogError("[Session] StartSession pre-check 실패 - " + reason, LogTag);
        _onSessionFailed.Raise(reason);
        co_return;
    }

    // Taken before the first await and held by the coroutine itself. Each outcome of the start
    // below checks it before raising an event or attaching the runner, so a destroyed component
    // announces nothing.
    const Engine::CancellationToken token = DestroyToken();
    co_await StopSession();
    _isShuttingDown = false;

    const auto config = BuildConfig(builder, mapData);
    const bool rejoin = PhotonMatchSession::IsRejoinSession();
    auto runner = std::make_shared<Lockstep::OnlineRunner>(Definition(), std::make_shared<RuntimeSessionCodec>(),
        Engine::Owned<Relay::RelayClient>(client.Get()), Lockstep::OnlineRunnerOptions {},
        QuantumViewFrame::SharedEvents());
    runner->OnPluginDisconnect
        = [](const std::string&) { RaiseLocalDisconnected(Relay::DisconnectCause::DisconnectByServerLogic); };
    runner->OnResynchronized = [self = Engine::Ref<QuantumSessionService>(this)] {
        if (self)
            self->_onGameResynchronized.Raise();
    };
    // Reads _connectionCallbackClient, so it must run before that field is overwritten; otherwise
    // the former client would keep this object as a callback target. Registering ahead of
    // StartAsync means a connection lost during the start is heard too.
    ForgetConnectionCallbacks();
    _connectionCallbackClient = client;
    client->AddCallbackTarget(Engine::Ref<Relay::RelayCallbacks>(this));

    _startingRunner = runner;
    try {
        // A rejoin is given 20 seconds, a fresh start 10. OnUpdate services the runner through
        // _startingRunner for as long as this await lasts.
        co_await runner->StartAsync(config, rejoin, rejoin ? RejoinStartTimeoutSeconds : StartTimeoutSeconds, token);
        _startingRunner = nullptr;
    } catch (const Engine::OperationCanceled&) {
        _startingRunner = nullptr;
        // Cancellation has two meanings here. If the component is being destroyed the start ends
        // quietly; otherwise listeners are told that it failed, so that they do not wait for a
        // session that will not come.
        if (token.IsCancellationRequested())
            co_return;
        RLog::LogError("[Session] Quantum 세션 시작이 취소됨 - 세션 시작 실패로 통지", LogTag);
        _onSessionFailed.Raise(std::string("session_start_cancelled"));
        co_return;
    } catch (const std::exception& error) {
        _startingRunner = nullptr;
        if (token.IsCancellationRequested())
            co_return;
        RLog::LogError(std::string("[Session] Quantum 세션 시작 실패: ") + error.what(), LogTag);
        _onSessionFailed.Raise(std::string(error.what()));
        co_return;
    }
    // The start succeeded, but the component went away meanwhile. The runner never became _runner,
    // so it is shut down here, with no player added and no event raised.
    if (token.IsCancellationRequested()) {
        runner->Shutdown();
        co_return;
    }
    AttachRunner(runner);
    _runner->AddPlayer(0, BuildLocalRuntimePlayer(false, 0));
    _onGameStarted.Raise();
    _onSessionStarted.Raise();
}

Engine::Task<> QuantumSessionService::StartLocalBotSession(
    int32_t botDifficulty, RuntimeConfigBuilder builder, Engine::Ref<SimulationMapData> mapData)
{
    // Leaves every mode flag false, which is the one combination for which StartLocalAsync adds a
    // bot as second player.
    LocalStart start;
    start.BotDifficulty = botDifficulty;
    co_await StartLocalAsync(start, std::move(builder), std::move(mapData));
}

Engine::Task<> QuantumSessionService::StartLocalTutorialSession(
    RuntimeConfigBuilder builder, Engine::Ref<SimulationMapData> mapData)
{
    LocalStart start;
    start.Tutorial = true;
    co_await StartLocalAsync(start, std::move(builder), std::move(mapData));
}

Engine::Task<> QuantumSessionService::StartLocalDungeonSession(
    int32_t dungeonIdx, RuntimeConfigBuilder builder, Engine::Ref<SimulationMapData> mapData)
{
    LocalStart start;
    start.Dungeon = true;
    start.DungeonIdx = dungeonIdx;
    co_await StartLocalAsync(start, std::move(builder), std::move(mapData));
}

Engine::Task<> QuantumSessionService::StartLocalIdleSession(
    RuntimeConfigBuilder builder, Engine::Ref<SimulationMapData> mapData)
{
    LocalStart start;
    start.Idle = true;
    co_await StartLocalAsync(start, std::move(builder), std::move(mapData));
}

Engine::Task<> QuantumSessionService::StartLocalBalanceTestSession(
    RuntimeConfigBuilder builder, Engine::Ref<SimulationMapData> mapData)
{
    LocalStart start;
    start.BalanceTest = true;
    co_await StartLocalAsync(start, std::move(builder), std::move(mapData));
}

Engine::Task<> QuantumSessionService::StartLocalAsync(
    LocalStart start, RuntimeConfigBuilder builder, Engine::Ref<SimulationMapData> mapData)
{
    co_await StopSession();
    try {
        const auto config = BuildConfig(builder, mapData);
        // The start's own mode wins over whatever the builder set.
        config->IsTutorialMode = start.Tutorial;
        config->IsDungeonMode = start.Dungeon;
        // Written in every mode, so an index set by the builder does not survive outside a
        // dungeon: a builder's 7 becomes 0 in an idle session.
        config->DungeonIdx = start.DungeonIdx;
        config->IsBalanceTestMode = start.BalanceTest;
        config->IsIdleMode = start.Idle;

        auto runner = std::make_shared<Lockstep::LocalRunner>(
            Definition(), config, Lockstep::LocalRunnerOptions {}, QuantumViewFrame::SharedEvents());
        // Attached before Start, so the callbacks are in place from the first tick. The online
        // path attaches only once its awaited start has finished.
        AttachRunner(runner);
        runner->Start();
        _runner->AddPlayer(0, BuildLocalRuntimePlayer(false, 0));
        if (!start.Tutorial && !start.Dungeon && !start.BalanceTest && !start.Idle)
            _runner->AddPlayer(1, BuildLocalRuntimePlayer(true, start.BotDifficulty));
    } catch (const Engine::OperationCanceled&) {
        // A cancelled local start ends without a log line or a failed event, unlike the errors
        // caught below.
        co_return;
    } catch (const std::exception& error) {
        RLog::LogError(fmt::format("[Session] 로컬 세션 시작 실패 (tutorial={}, dungeon={}): {}", start.Tutorial,
                           start.Dungeon, error.what()),
            LogTag);
        _onSessionFailed.Raise(std::string(error.what()));
        co_return;
    }
    _onGameStarted.Raise();
    _onSessionStarted.Raise();
}

Engine::Task<> QuantumSessionService::StopSession()
{
    // Can be called with no session running: the runner block is skipped and the remaining cleanup
    // is harmless to repeat.
    _isShuttingDown = true;
    ForgetConnectionCallbacks();
    UnregisterPollInput();
    if (_runner) {
        // Works on _runner, so it must precede the move below. After the move, Runner() is null
        // and IsRunning() false while the shutdown is still awaited, and the local pointer keeps
        // the runner alive.
        DetachRunner();
        const auto runner = std::move(_runner);
        _runner = nullptr;
        if (auto* online = dynamic_cast<Lockstep::OnlineRunner*>(runner.get())) {
            _stoppingRunner = runner;
            // Reset for each stop, so the first service error of every stopping session is logged
            // and its repeats are not.
            _stopFailed = false;
            co_await online->ShutdownAsync();
            _stoppingRunner = nullptr;
        } else {
            runner->Shutdown();
        }
    }
    LocalPlayerSlotResolver::Shutdown();
}

void QuantumSessionService::OnUpdate()
{
    // With scaled time at half speed, a 0.016 s frame advances the runner by 0.008 s; with real
    // time it advances by the full 0.016 s.
    const double seconds = _useScaledTime ? Engine::Time::DeltaTime() : Engine::Time::UnscaledDeltaTime();
    // Each runner is held for its own call: a disconnect it notices may end the flow that keeps it, and that flow
    // lets it go before the call returns.
    for (const auto* slot : { &_startingRunner, &_stoppingRunner, &_runner }) {
        // The loop walks the addresses of the fields, so each is read when its turn comes, and
        // comparing slot tells which role a failing runner had.
        const std::shared_ptr<Lockstep::Runner> runner = *slot;
        // A stop still services it: an online runner's shutdown waits for its client to disconnect.
        if (!runner || (slot == &_runner && runner.get() == _failedRunner))
            continue;
        try {
            runner->Service(seconds);
        } catch (const std::exception& error) {
            if (slot == &_runner) {
                HandleRunnerFailure(error.what());
            } else if (slot == &_stoppingRunner) {
                // Nothing is left to save of a session being stopped; it is serviced on so that its client's
                // disconnect, which the stop awaits, still comes.
                if (!std::exchange(_stopFailed, true))
                    RLog::LogError(fmt::format("[Session] The stopping session failed: {}", error.what()), LogTag);
            } else {
                // An error while servicing a starting runner is not handled here but passed on to
                // the caller of OnUpdate.
                throw;
            }
        }
    }
}

/// A running match whose runner fails cannot go on. Rather than failing again each frame under a frozen battle, it
/// is serviced no more and the player is taken out of it once, as from a lost session: an online match raises the
/// local disconnect (the reconnect popup, then the restart from which the lobby offers the rejoin), a local one asks
/// for the return to the lobby.
void QuantumSessionService::HandleRunnerFailure(const std::string& reason)
{
    // Marked before any event is raised, since a listener may react by stopping the session. The
    // pointer is only compared, never dereferenced. _runner itself stays set, so IsRunning()
    // remains true until the session is stopped.
    _failedRunner = _runner.get();
    const bool online = _runner->IsOnline();
    RLog::LogError(
        fmt::format("[Session] The running {} session failed: {}", online ? "online" : "local", reason), LogTag);
    const Engine::Ref<EventHub> hub = EventHub::Instance();
    const auto channel = hub ? hub->GetEvent<NetworkLifecycleEventChannel>() : nullptr;
    if (!channel)
        return;
    if (online)
        channel->LocalDisconnected(Relay::DisconnectCause::Exception);
    else
        channel->ReturnToLobbyRequested();
}

void QuantumSessionService::ForgetConnectionCallbacks()
{
    if (_connectionCallbackClient)
        _connectionCallbackClient->RemoveCallbackTarget(Engine::Ref<Relay::RelayCallbacks>(this));
    // Emptying the field turns a repeated call into a no-op, which matters because StopSession,
    // StartSession and OnDestroy all call this.
    _connectionCallbackClient = {};
}

void QuantumSessionService::OnDisconnected(Relay::DisconnectCause cause)
{
    // These two endings are this client's own doing; ApplicationQuit is the cause OnQuit passes
    // when it disconnects.
    if (cause == Relay::DisconnectCause::DisconnectByClientLogic || cause == Relay::DisconnectCause::ApplicationQuit)
        return;
    RaiseLocalDisconnected(cause);
}

void QuantumSessionService::OnDestroy()
{
    // Follows the order of StopSession but awaits nothing: a destroyed component gets no more
    // updates to service an online shutdown, so every runner gets the immediate Shutdown.
    ForgetConnectionCallbacks();
    for (auto* pending : { &_startingRunner, &_stoppingRunner })
        if (*pending) {
            (*pending)->Shutdown();
            *pending = nullptr;
        }
    UnregisterPollInput();
    if (_runner) {
        DetachRunner();
        _runner->Shutdown();
        _runner = nullptr;
    }
    LocalPlayerSlotResolver::Shutdown();
}

void QuantumSessionService::OnQuit()
{
    if (const Engine::Ref<Relay::RelayClient>& client = PhotonMatchSession::Client()) {
        try {
            // The disconnect is started and not awaited, as the application is already quitting.
            // Whatever the call throws is swallowed so that it cannot disturb the quit.
            client->DisconnectAsync(Relay::DisconnectCause::ApplicationQuit).Forget();
        } catch (...) {
        }
    }
}

std::shared_ptr<RuntimePlayer> QuantumSessionService::BuildLocalRuntimePlayer(bool isBot, int32_t botDifficulty)
{
    auto player = std::make_shared<RuntimePlayer>();
    player->IsBot = isBot;
    player->BotDifficulty = botDifficulty;
    // -1 stands for no ban. Only a human player in an active PvP match gets another value, further
    // down.
    player->BanHeroIdx = -1;
    if (isBot) {
        const auto& profile = BotMatchSession::Profile();
        // Without a bot profile the sanitizer is given no name and the level is 0. The appearance
        // is applied once both are filled in.
        player->Nickname = NicknameSanitizer::Sanitize(profile ? std::optional(profile->Nickname) : std::nullopt);
        player->Level = profile ? profile->Level : 0;
        BotSlotRuntimeAppearance::Apply(*player);
        return player;
    }
    player->GamerId = ServerMy::Info().GamerId;
    player->Nickname = NicknameSanitizer::Sanitize(ServerMy::Info().NickName());
    if (const auto membership = GlobalServiceLocator::Instance().Get<IMembershipService>())
        player->IsVip = membership->IsVipActive() || membership->IsVvipActive();
    const auto data = GlobalServiceLocator::Instance().Get<UserDataManager>();
    // Without user data the record still carries the account id, nickname and VIP flag; the
    // loadout and slot bonuses keep their defaults. Each model below is optional in the same way.
    if (!data)
        return player;
    if (const auto skins = data->UserCommanderSkinModel())
        player->EquippedSkinIdx = skins->GetEquippedSkinIdx();
    // Every equipped skin is added, in list order: with 11 and 13 equipped and 12 not, the list
    // becomes 11, 13.
    if (const auto heroSkins = data->UserHeroSkinModel())
        for (const UserHeroSkinData& skin : heroSkins->GetSkinDataList())
            if (skin._isEquipped)
                player->EquippedHeroSkinIdx.push_back(skin._skinIdx);
    if (const auto profile = data->UserProfileModel()) {
        player->EquippedProfileIdx = profile->GetEquippedIndex(EProfileType::Profile);
        player->EquippedFrameIdx = profile->GetEquippedIndex(EProfileType::Frame);
        player->EquippedTitleIdx = profile->GetEquippedIndex(EProfileType::Title);
        player->EquippedNamePrefixIdx = profile->GetEquippedIndex(EProfileType::Prefix);
        player->EquippedNameSuffixIdx = profile->GetEquippedIndex(EProfileType::Suffix);
    }
    if (const auto info = data->UserInfoModel())
        player->Level = info->Level();
    if (const auto heroes = data->UserHeroModel())
        heroes->CollectHeroLevels(player->HeroIndices, player->HeroLevels);
    if (const auto spells = data->UserSpellModel())
        spells->CollectSpellLevels(player->SpellIndices, player->SpellLevels);
    if (PvpMatchSession::IsActive())
        if (const auto banPick = data->UserPvPBanPickModel())
            player->BanHeroIdx = banPick->BanHeroIdx();
    // Comes last, so the writer receives a record whose loadout, levels and ban are already filled
    // in.
    SlotBonusPayloadWriter().Write(*player, data);
    return player;
}

} // namespace Morvane::Template
