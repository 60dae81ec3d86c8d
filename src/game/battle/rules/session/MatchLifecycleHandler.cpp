/*
 * Reacts to the application's state from the component callbacks and a per-frame update. OnPause
 * and the expired focus grace both lead to EnterBackground, which hands the slot to a bot;
 * ResumeFromBackground starts a loop that asks for it back. The flag _isInBackground makes each of
 * the two take effect once, whichever callback comes first. The flag _hasLeft is final: once set,
 * no reclaim loop is started and the guardian is no longer ticked. Timers run on unscaled time, so
 * the game's speed does not stretch them.
 */
#include "game/battle/rules/session/MatchLifecycleHandler.h"

#include "engine/base/Time.h"
#include "engine/base/Waits.h"
#include "engine/device/NetworkStatus.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/flow/GameResultHandler.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/session/MatchPhaseTracker.h"
#include "game/battle/rules/session/QuantumSessionService.h"
#include "game/core/channels/NetworkLifecycleEventChannel.h"
#include "game/core/channels/PlayerEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/matchmaking/PhotonMatchSession.h"
#include "game/player/UserDataManager.h"
#include "game/player/journals/UserNetworkSessionModel.h"
#include "game/services/IServerStatusService.h"
#include "lockstep/Frame.h"
#include "lockstep/Runner.h"
#include "relay/RelayClient.h"
#include "simulation/commands/SwitchSlotControlCommand.h"
#include "simulation/rules/PlayerResourceMutation.h"

#include <stdexcept>

namespace Morvane::Template {
REGISTER_COMPONENT(MatchLifecycleHandler);

namespace {

// These must match the modes that the simulation stores for a slot. A slot can also be in a state
// that is neither, such as absent, so "not human" does not mean "bot".
constexpr uint8_t ControlModeHuman = 0;
constexpr uint8_t ControlModeBot = 1;

bool IsReachable()
{
    return Engine::NetworkStatus::Current() != Engine::Reachability::NotReachable;
}

/// A running game and a resolved local player: the only state in which slot commands go out.
bool CanSendSlotCommands()
{
    return QuantumViewFrame::RunningGame() && LocalPlayerSlotResolver::IsResolved()
        && LocalPlayerSlotResolver::UserPlayerIndex().IsValid();
}

// The local slot names the sender of the command and the global slot the seat whose control
// changes. With no running game nothing is sent, and the caller is not told.
void SendSwitch(int32_t localSlot, int32_t globalSlot, uint8_t mode, uint8_t delaySeconds)
{
    Lockstep::Runner* game = QuantumViewFrame::RunningGame();
    if (!game)
        return;
    SwitchSlotControlCommand command;
    command.SlotIndex = globalSlot;
    command.TargetMode = mode;
    command.DelaySeconds = delaySeconds;
    try {
        game->Send(localSlot, command);
    } catch (const std::exception&) {
        // The engine refuses commands while it is not ready; the next attempt follows.
    }
}

/// A block's popup stands over the game for good (an account suspended, the server's maintenance, an update it
/// requires).
bool IsGameBlocked()
{
    const Engine::Ref<IServerStatusService> status = GlobalServiceLocator::Instance().Get<IServerStatusService>();
    return status && status->IsBlocked();
}

/// HUMAN with no bot takeover pending; with no frame it counts as not human.
bool IsOwnSlotHuman(int32_t globalSlot)
{
    const Lockstep::Frame* frame = QuantumViewFrame::VerifiedOrPredicted();
    return frame && PlayerResourceMutation::ReadSlotControlMode(*frame, globalSlot) == ControlModeHuman
        && PlayerResourceMutation::ReadPendingBotTakeoverFrame(*frame, globalSlot) == 0;
}

} // namespace

void MatchLifecycleHandler::OnCreate()
{
    const Engine::Ref<EventHub> hub = EventHub::Instance();
    _channel = hub ? hub->GetEvent<NetworkLifecycleEventChannel>() : Engine::Ref<NetworkLifecycleEventChannel>();
    _playerChannel = hub ? hub->GetEvent<PlayerEventChannel>() : Engine::Ref<PlayerEventChannel>();
    if (_playerChannel)
        _playerChannel->OnForceKill.Subscribe(this, &MatchLifecycleHandler::HandleForceKill);
    // Takes the present state as the starting point, so the first poll reports only a real change
    // and not the state the match began with.
    _wasReachable = IsReachable();
}

void MatchLifecycleHandler::OnUpdate()
{
    const float delta = Engine::Time::UnscaledDeltaTime();
    _reachabilityPollElapsed += delta;
    if (_reachabilityPollElapsed >= REACHABILITY_POLL_INTERVAL) {
        _reachabilityPollElapsed = 0;
        const bool reachable = IsReachable();
        // Only a change is raised on the channel. A loss and recovery that both fall between two
        // polls go unnoticed.
        if (reachable != _wasReachable) {
            _wasReachable = reachable;
            if (_channel) {
                if (reachable)
                    _channel->InternetReachabilityRecovered();
                else
                    _channel->InternetReachabilityLost();
            }
        }
    }
    if (_focusLostPending) {
        _focusLostElapsed += delta;
        if (_focusLostElapsed >= FOCUS_LOST_GRACE_SECONDS) {
            _focusLostPending = false;
            _focusLostElapsed = 0;
            // The grace has already been waited out here, so the bot takes over without a further
            // delay. A pause instead passes its 30 seconds to the simulation, which counts them
            // itself.
            EnterBackground(0);
        }
    }
    // Tried again on each update while the block stands, until LeaveForGood succeeds and sets
    // _hasLeft.
    if (!_hasLeft && IsGameBlocked())
        LeaveBlockedMatch();
    // The guardian is ticked in the background too, but with a false last argument; an unresolved
    // focus loss counts as being away.
    if (const Engine::Ref<QuantumSessionService> session = Session(); session && !_hasLeft)
        _reclaimGuardian.Tick(*session, delta, !_isInBackground && !_focusLostPending);
    MarkSessionAlive(delta);
}

void MatchLifecycleHandler::MarkSessionAlive(float delta)
{
    _aliveMarkElapsed += delta;
    if (_aliveMarkElapsed < ALIVE_MARK_INTERVAL)
        return;
    // Reset before the conditions are checked, so a mark that is not due now is next considered a
    // full interval later, not on the next frame.
    _aliveMarkElapsed = 0;
    if (_isInBackground || _hasLeft || MatchPhaseTracker::Current() != EMatchPhase::Gameplay
        || GameResultHandler::IsEnded())
        return;
    // Only the recorded room's match, while this device is in it: a record kept from an earlier match stays as old
    // as it is.
    const Engine::Ref<Relay::RelayClient>& client = PhotonMatchSession::Client();
    const Relay::RoomState* room = client && client->InRoom() ? client->CurrentRoom() : nullptr;
    const auto data = GlobalServiceLocator::Instance().Get<UserDataManager>();
    const auto record = data ? data->UserNetworkSessionModel() : Engine::Ref<UserNetworkSessionModel>();
    if (room && record && record->HasPendingSession() && record->LastRoomName() == room->Name)
        record->MarkAlive();
}

void MatchLifecycleHandler::OnPause(bool isPaused)
{
    if (isPaused)
        EnterBackground(BOT_TAKEOVER_DELAY_SECONDS);
    else
        ResumeFromBackground();
}

void MatchLifecycleHandler::OnFocus(bool hasFocus)
{
    // A loss of focus alone only starts the grace counted in OnUpdate. When the app is already in
    // the background there is nothing left to wait for.
    if (!hasFocus) {
        if (!_isInBackground) {
            _focusLostPending = true;
            _focusLostElapsed = 0;
        }
        return;
    }
    // Focus came back within the grace: no switch was sent and no background was announced, so
    // dropping the timer is enough.
    if (_focusLostPending && !_isInBackground) {
        _focusLostPending = false;
        _focusLostElapsed = 0;
        return;
    }
    // Reached when the app did go into the background. If OnPause reports the return as well, the
    // second call ends at the guard in ResumeFromBackground.
    ResumeFromBackground();
}

void MatchLifecycleHandler::OnDestroy()
{
    CancelReclaimLoop();
    if (_playerChannel)
        _playerChannel->OnForceKill.Unsubscribe(this, &MatchLifecycleHandler::HandleForceKill);
}

void MatchLifecycleHandler::HandleForceKill()
{
    LeaveForGood();
}

bool MatchLifecycleHandler::LeaveForGood()
{
    // The player left for good: the others play on with a bot in this slot at once, not after the grace of a drop.
    if (!PhotonMatchSession::IsActive() || MatchPhaseTracker::Current() != EMatchPhase::Gameplay
        || !CanSendSlotCommands())
        return false;
    // Set only once the match is in a state to take the command, so an attempt made too early can
    // be repeated. The reclaim loop is cancelled before the switch, as its next request would ask
    // for the human again.
    _hasLeft = true;
    CancelReclaimLoop();
    SendSwitch(LocalPlayerSlotResolver::UserSlot(), LocalPlayerSlotResolver::UserGlobalSlot().Value, ControlModeBot, 0);
    return true;
}

void MatchLifecycleHandler::LeaveBlockedMatch()
{
    // The player can only quit the game now: he has left the match, and the others play on with a bot in this slot,
    // not beside a partner who stands still. Once the match has taken the switch this device goes off the relay, whose
    // seat for it waits out its time to live for a rejoin after a restart, so that its own match stands still behind
    // the popup rather than playing on to an end that nobody sees.
    if (!LeaveForGood())
        return;
    // Recorded before the relay is left, so the saved session already counts as disconnected
    // during the wait that follows.
    if (const auto data = GlobalServiceLocator::Instance().Get<UserDataManager>())
        if (const auto session = data->UserNetworkSessionModel())
            session->MarkDisconnected();
    GoOffRelayOnceSwitchedAsync(LocalPlayerSlotResolver::UserGlobalSlot().Value, DestroyToken()).Forget();
}

// Polls until the match has taken the bot switch, then disconnects. At one check every 0.5 seconds
// within 5 seconds, that is about ten checks; when the time runs out it disconnects all the same,
// and when the component is destroyed it does not disconnect from here.
Engine::Task<> MatchLifecycleHandler::GoOffRelayOnceSwitchedAsync(int32_t globalSlot, Engine::CancellationToken token)
{
    const double deadline = Engine::Time::UnscaledTime() + BLOCKED_SWITCH_WAIT_SECONDS;
    try {
        while (Engine::Time::UnscaledTime() < deadline) {
            // A predicted frame could show the bot before the switch is confirmed, and going
            // offline then might lose the command. With no verified frame there is nothing to wait
            // for.
            const Lockstep::Frame* verified = QuantumViewFrame::Verified();
            if (!verified || PlayerResourceMutation::ReadSlotControlMode(*verified, globalSlot) == ControlModeBot)
                break;
            co_await Engine::DelayUnscaled(RECLAIM_INTERVAL_SECONDS, token);
        }
    } catch (const Engine::OperationCanceled&) {
        co_return;
    }
    if (const Engine::Ref<Relay::RelayClient>& client = PhotonMatchSession::Client())
        client->DisconnectAsync(Relay::DisconnectCause::DisconnectByClientLogic).Forget();
}

void MatchLifecycleHandler::EnterBackground(uint8_t takeoverDelaySeconds)
{
    // A pause that follows an expired focus grace, or the other way round, must not restart the
    // away time or send a second switch.
    if (_isInBackground)
        return;
    _isInBackground = true;
    _backgroundEnteredAtUtc = Engine::DateTime::DeviceUtcNow();
    _backgroundEnteredAtRealTime = Engine::Time::RealTime();
    _focusLostPending = false;
    _focusLostElapsed = 0;
    // Stopped before the bot is requested, so that an old loop does not ask for the human while
    // the app is away.
    CancelReclaimLoop();

    const EMatchPhase phase = MatchPhaseTracker::Current();
    if (const auto data = GlobalServiceLocator::Instance().Get<UserDataManager>())
        if (const auto session = data->UserNetworkSessionModel()) {
            session->SetLastKnownPhase(static_cast<int>(phase));
            // Loading also counts as a disconnect, although no slot command goes out in that
            // phase.
            if (phase == EMatchPhase::SceneLoading || phase == EMatchPhase::Gameplay)
                session->MarkDisconnected();
        }
    if (phase == EMatchPhase::Gameplay && CanSendSlotCommands())
        SendSwitch(LocalPlayerSlotResolver::UserSlot(), LocalPlayerSlotResolver::UserGlobalSlot().Value, ControlModeBot,
            takeoverDelaySeconds);
    if (_channel)
        _channel->BackgroundEntered(phase);
}

void MatchLifecycleHandler::ResumeFromBackground()
{
    if (!_isInBackground)
        return;
    _isInBackground = false;
    const double elapsedSeconds = Engine::Time::RealTime() - _backgroundEnteredAtRealTime;
    // Read anew, because the match may have changed phase while the app was away; the listeners
    // get the phase on return, not the one on leaving.
    const EMatchPhase phase = MatchPhaseTracker::Current();
    if (phase == EMatchPhase::Gameplay && !_hasLeft)
        StartReclaimLoop();
    if (_channel)
        _channel->ForegroundResumed(phase, elapsedSeconds);
}

void MatchLifecycleHandler::StartReclaimLoop()
{
    if (!CanSendSlotCommands())
        return;
    // An earlier loop is ended first, so two loops do not send side by side. The new token is also
    // tied to the component's destruction.
    CancelReclaimLoop();
    _reclaimCts = Engine::CancellationSource::Linked({ DestroyToken() });
    _reclaimRunning = true;
    ReclaimLoop(
        LocalPlayerSlotResolver::UserGlobalSlot().Value, LocalPlayerSlotResolver::UserSlot(), _reclaimCts.Token())
        .Forget();
}

void MatchLifecycleHandler::CancelReclaimLoop()
{
    // The flag means started and not cancelled: it stays set when the loop ends by itself, and the
    // cancel then meets a loop that has already finished.
    if (!_reclaimRunning)
        return;
    _reclaimRunning = false;
    _reclaimCts.Cancel();
}

Engine::Task<> MatchLifecycleHandler::ReclaimLoop(
    int32_t globalSlot, int32_t localSlot, Engine::CancellationToken token)
{
    const double deadline = Engine::Time::UnscaledTime() + RECLAIM_WINDOW_SECONDS;
    try {
        // Repeats the request because a single one may be refused or not yet applied: every 0.5
        // seconds for 15 seconds, about 30 at most. It stops early once the slot is human with no
        // takeover pending, so a return before the bot took over also sends at least one request
        // to call off the countdown.
        while (Engine::Time::UnscaledTime() < deadline && !token.IsCancellationRequested() && !_isInBackground
            && !GameResultHandler::IsEnded() && !IsOwnSlotHuman(globalSlot)) {
            SendSwitch(localSlot, globalSlot, ControlModeHuman, 0);
            co_await Engine::DelayUnscaled(RECLAIM_INTERVAL_SECONDS, token);
        }
    } catch (const Engine::OperationCanceled&) {
    }
}

Engine::Ref<QuantumSessionService> MatchLifecycleHandler::Session()
{
    // Looked up on first use and kept; while none is found, each call searches the scene again.
    if (!_session)
        _session = Engine::SceneManager::FindObjectOfType<QuantumSessionService>(true);
    return _session;
}

} // namespace Morvane::Template
