/*
 * Keeps two frames of a networked match: a verified one, stepped with the entries the plugin
 * confirmed, and a predicted one that runs ahead of it with local commands still on their way.
 * StartAsync sends the request, and the task it returns is completed by later Service calls. Each
 * Service call drains the inbox, steps the verified frame towards the last confirmed tick, settles
 * a waiting start and then predicts. Whatever changes the verified frame or the waiting commands
 * sets _predictionDirty, which makes Predict rebuild from the verified frame.
 */
#include "lockstep/OnlineRunner.h"

#include "engine/base/Log.h"

#include <cmath>
#include <stdexcept>

namespace Lockstep {

namespace {
constexpr const char* Tag = "Lockstep";
/// Own checksums kept for peers that report late.
constexpr size_t KeptChecksums = 64;
} // namespace

/// Collects the plugin's traffic as the relay client delivers it.
class OnlineRunner::Inbox final : public Engine::Object, public Relay::RelayCallbacks {
public:
    // The payload is copied and left undecoded. ServiceSession handles it after the relay client's
    // own Service has returned, so handlers do not run inside this callback.
    void OnPluginMessage(std::span<const std::byte> payload) override
    {
        Messages.emplace_back(payload.begin(), payload.end());
    }
    void OnDisconnected(Relay::DisconnectCause) override { Lost = true; }

    std::deque<std::vector<std::byte>> Messages;
    bool Lost = false;
};

OnlineRunner::OnlineRunner(std::shared_ptr<const GameDefinition> game, std::shared_ptr<const SessionCodec> codec,
    Engine::Owned<Relay::RelayClient> client, OnlineRunnerOptions options, std::shared_ptr<EventDispatcher> dispatcher)
    : Runner(std::move(dispatcher))
    , _game(std::move(game))
    , _codec(std::move(codec))
    , _client(std::move(client))
    , _inbox(Engine::New<Inbox>())
    , _options(options)
{
    if (!_game || !_codec || !_client)
        throw std::invalid_argument("an online session needs a game, its codec and a relay client");
    // 0 means that no actor holds the player; PlayersOfActor relies on this by ignoring actors
    // that are not above 0.
    _actorOfPlayer.fill(0);
    _client->AddCallbackTarget(Engine::Ref<Relay::RelayCallbacks>(_inbox.Get(), _inbox.Get()));
}

OnlineRunner::~OnlineRunner()
{
    // The inbox must be unregistered before the runner goes, and a start still waiting is
    // cancelled so that its task does not stay open.
    _client->RemoveCallbackTarget(Engine::Ref<Relay::RelayCallbacks>(_inbox.Get(), _inbox.Get()));
    if (_start)
        _start->TrySetCanceled();
}

// Problems found here come back as a failed task, not as an exception from the call. The task
// completes from within Service, so a caller must keep servicing the runner while it waits.
Engine::Task<> OnlineRunner::StartAsync(
    std::shared_ptr<const SessionConfig> config, bool rejoin, double timeoutSeconds, Engine::CancellationToken token)
{
    if (!config)
        return Engine::Task<>::FromException(std::make_exception_ptr(std::invalid_argument("no session settings")));
    if (!_client->IsConnectedAndReady() || !_client->InRoom())
        return Engine::Task<>::FromException(
            std::make_exception_ptr(std::runtime_error("the relay client is not in a room")));
    // The simulator stays after a successful start, so a runner carries one session; a start that
    // failed before a simulator was kept may be tried again.
    if (_start || _simulator)
        return Engine::Task<>::FromException(std::make_exception_ptr(std::logic_error("the session already began")));
    _start.emplace();
    _startToken = token;
    // Measured in serviced seconds, not wall time: the deadline comes no closer while Service is
    // not called.
    _startDeadline = _elapsed + timeoutSeconds;
    _rejoin = rejoin;
    Online::Message start;
    start.Type = Online::MessageType::Start;
    start.Rejoin = rejoin;
    start.Config = _codec->EncodeConfig(*config);
    SendToPlugin(start);
    // Flushed here so that the request need not wait for the next Service call.
    _client->Flush();
    return _start->Task();
}

const Frame* OnlineRunner::Predicted() const
{
    if (!_simulator)
        return nullptr;
    // A prediction marked dirty no longer matches the verified state or the waiting commands, so
    // the verified frame stands in until Predict has rebuilt it.
    return _predicted && !_predictionDirty ? _predicted.get() : _verified.get();
}

void OnlineRunner::SendToPlugin(const Online::Message& message)
{
    _client->SendPluginMessage(Online::Encode(message));
}

int32_t OnlineRunner::LocalActor() const
{
    const auto* room = _client->CurrentRoom();
    return room ? room->LocalActor : 0;
}

void OnlineRunner::Service(double seconds)
{
    try {
        ServiceSession(seconds);
    } catch (...) {
        // Whoever waits for a start learns of a failure through it, at once: it would come again each frame until
        // the start ran out of time.
        if (!_start)
            throw;
        _running = false;
        // The start is moved out and _start emptied before the task completes, so code that
        // resumes from the task finds no start in progress. The other places that settle a start
        // keep the same order.
        auto start = std::move(*_start);
        _start.reset();
        start.TrySetException(std::current_exception());
    }
}

void OnlineRunner::ServiceSession(double seconds)
{
    // Skips NaN, infinite and negative times, so _elapsed stays finite and does not run backwards;
    // the start deadline and the prediction lead both depend on it.
    if (std::isfinite(seconds) && seconds > 0)
        _elapsed += seconds;
    _client->Service();
    while (!_inbox->Messages.empty()) {
        auto bytes = std::move(_inbox->Messages.front());
        // Removed before it is handled, so a message whose handling throws is not tried again on
        // the next call.
        _inbox->Messages.pop_front();
        auto message = Online::Decode(bytes);
        if (!message) {
            Engine::Log::Warning(Tag, "the match's plugin sent a message that does not decode");
            continue;
        }
        Handle(*message);
    }
    // Tested after the inbox is drained: a refusal that arrived just before the connection ended
    // still gives the start its real reason.
    if (_inbox->Lost || !_client->IsConnected()) {
        _connected = false;
        if (_start)
            FailStart("the relay connection ended");
    }
    if (_start) {
        if (_startToken.IsCancellationRequested()) {
            auto start = std::move(*_start);
            _start.reset();
            start.TrySetCanceled();
        } else if (_elapsed > _startDeadline) {
            FailStart("the session did not start in time");
        }
    }
    if (!_simulator)
        return;
    // The limit spreads a long catch-up over several calls: with 300 per call, a client 1000 ticks
    // behind needs four.
    for (int32_t steps = 0; steps < _options.MaxTicksPerService && _verified->Number() < _confirmedTick; ++steps)
        StepVerified();
    // The start succeeds once the verified frame has reached the server tick named in the welcome,
    // not when the welcome arrives. _running is set first, so the callback and the code awaiting
    // the task see a running session.
    if (_start && _verified->Number() >= _presentTick) {
        _running = true;
        if (_rejoin) {
            if (OnResynchronized)
                OnResynchronized();
        } else if (OnGameStarted) {
            OnGameStarted();
        }
        auto start = std::move(*_start);
        _start.reset();
        start.TrySetResult();
    }
    // While confirmed ticks are still waiting, the verified frame is behind and a prediction from
    // it would be thrown away, so prediction waits for the catch-up to end.
    if (_running && _verified->Number() >= _confirmedTick)
        Predict();
}

void OnlineRunner::FailStart(const std::string& reason)
{
    // Does nothing when no start is waiting, so callers such as the Refused case need not know how
    // far the session has come.
    if (!_start)
        return;
    auto start = std::move(*_start);
    _start.reset();
    start.TrySetException(std::make_exception_ptr(std::runtime_error(reason)));
}

void OnlineRunner::Handle(Online::Message& message)
{
    switch (message.Type) {
    case Online::MessageType::Welcome:
        HandleWelcome(message);
        break;
    case Online::MessageType::Ticks:
        if (!_simulator)
            break;
        // Entries for ticks the verified frame already contains, for example through a snapshot,
        // are dropped; StepVerified looks only at the next tick and would leave them in the map.
        for (auto& entry : message.Entries)
            if (entry.Tick > _verified->Number())
                _entries[entry.Tick].push_back(std::move(entry));
        // The maximum keeps a message with a lower tick from moving the confirmed tick back.
        _confirmedTick = std::max(_confirmedTick, message.Tick);
        // Predict estimates from this moment how far the plugin's clock has moved on since.
        _lastTicksAt = _elapsed;
        break;
    case Online::MessageType::Confirm: {
        const int32_t slot = message.LocalSlot;
        // Clearing the bit keeps StepVerified from announcing the same join again when its entry
        // is simulated after this message.
        _pendingAdds &= ~(1u << slot);
        _localPlayers[size_t(slot)] = message.Player;
        if (OnLocalPlayerAdded)
            OnLocalPlayerAdded(slot, message.Player);
        break;
    }
    case Online::MessageType::ChecksumReport:
        HandleChecksum(message.Tick, message.Checksum);
        break;
    case Online::MessageType::SnapshotRequest:
        if (_simulator) {
            Online::Message snapshot;
            snapshot.Type = Online::MessageType::Snapshot;
            snapshot.RequestId = message.RequestId;
            snapshot.Tick = _verified->Number();
            // The verified frame is sent, not the predicted one, because it holds nothing but
            // confirmed input.
            snapshot.Bytes = _verified->Save();
            if (snapshot.Bytes.size() > Online::MaxSnapshotBytes) {
                snapshot.Tick = -1; // too large to hand over: the plugin falls back to a replay
                snapshot.Bytes.clear();
            }
            SendToPlugin(snapshot);
        }
        break;
    case Online::MessageType::Refused:
        Engine::Log::Warning(Tag, "the match refused this client: {}", message.Reason);
        FailStart(message.Reason);
        if (OnPluginDisconnect)
            OnPluginDisconnect(message.Reason);
        break;
    default:
        break;
    }
}

void OnlineRunner::HandleWelcome(Online::Message& message)
{
    // A welcome counts only while a start is waiting and no simulator exists, so a second one
    // cannot replace a session in progress.
    if (_simulator || !_start)
        return;
    auto config = _codec->DecodeConfig(message.Config);
    if (!config) {
        FailStart("the match's settings do not decode");
        return;
    }
    _config = config;
    _simulator = std::make_unique<Simulator>(_game, _config);
    // Fills the player records and the actor table from the seats. A client starting from a
    // snapshot does not simulate the earlier AddPlayer entries that would otherwise set them.
    for (const auto& seat : message.Seats) {
        _simulator->SetPlayerData(seat.Player, _codec->DecodePlayer(seat.Data));
        _actorOfPlayer[seat.Player] = seat.Actor;
    }
    _verified = std::make_unique<Frame>(_simulator->CreateFrame());
    _events.Clear();
    _simulator->Initialize(*_verified, &_events);
    if (message.Mode == Online::WelcomeMode::Snapshot && !_verified->Restore(message.Bytes)) {
        // Both are dropped again because a kept simulator would make StartAsync refuse another
        // attempt and ServiceSession go on stepping.
        _simulator.reset();
        _verified.reset();
        FailStart("the peer's snapshot does not fit this game");
        return;
    }
    static constexpr const char* modes[]
        = { "replaying from the start", "from a peer's snapshot", "replaying from the start without showing it" };
    Engine::Log::Info(Tag, "joining the match at tick {} of {}, {}", _verified->Number(), message.ServerTick,
        modes[size_t(message.Mode)]);
    _presentTick = message.ServerTick;
    // Nothing is confirmed beyond the frame just built, so stepping waits for the first Ticks
    // message.
    _confirmedTick = _verified->Number();
    // Events of ticks up to this one are not delivered. With a server tick of 900, a snapshot
    // start shows events from tick 901 on; -1 lets a replay show them all, including those of tick
    // 0 just below.
    _silentThrough = message.Mode == Online::WelcomeMode::Replay ? -1 : message.ServerTick;
    if (message.Mode == Online::WelcomeMode::Replay)
        _delivery.DeliverVerified(0, _events, Events());
    _lastTicksAt = _elapsed;
}

// Advances the verified frame by one confirmed tick. A tick without entries is stepped too, with
// empty input, because the plugin counts quiet ticks as well.
void OnlineRunner::StepVerified()
{
    const int32_t tick = _verified->Number() + 1;
    TickInput input;
    std::vector<std::pair<int32_t, int32_t>> confirmed;
    const int32_t me = LocalActor();
    if (auto found = _entries.find(tick); found != _entries.end()) {
        for (auto& entry : found->second) {
            const int32_t player = entry.Player;
            if (entry.Kind == Online::EntryKind::AddPlayer) {
                _simulator->SetPlayerData(player, _codec->DecodePlayer(entry.Bytes));
                _actorOfPlayer[size_t(player)] = entry.Actor;
                input.AddedPlayers |= 1u << player;
                // Matches joins this client asked for and has not yet seen confirmed. They are
                // collected here and announced after the step, when the frame has processed the
                // join.
                if (entry.Actor == me && ((_pendingAdds >> entry.LocalSlot) & 1u)) {
                    _pendingAdds &= ~(1u << entry.LocalSlot);
                    _localPlayers[entry.LocalSlot] = player;
                    confirmed.emplace_back(entry.LocalSlot, player);
                }
                continue;
            }
            auto decoded = Game().Commands().Decode(entry.Bytes);
            if (!decoded.Value && OnCommandDropped)
                OnCommandDropped(player, decoded.Error);
            // A command that does not decode gives the player an empty input for this tick, and a
            // later command of the same player in the same tick replaces an earlier one.
            input.Commands[size_t(player)] = std::move(decoded.Value);
            if (entry.Actor == me) {
                auto& pending = _pending[entry.LocalSlot];
                // Commands up to the confirmed sequence are now part of the verified frame and
                // must not be predicted again. With 4, 5 and 6 waiting, confirming 5 leaves 6.
                while (!pending.empty() && pending.front().Sequence <= entry.Sequence)
                    pending.pop_front();
            }
        }
        _entries.erase(found);
    }
    _events.Clear();
    _simulator->Step(*_verified, input, &_events, false);
    _predictionDirty = true;
    for (const auto& [slot, player] : confirmed)
        if (OnLocalPlayerAdded)
            OnLocalPlayerAdded(slot, player);
    if (tick > _silentThrough)
        _delivery.DeliverVerified(tick, _events, Events());

    // With an interval of 30, ticks 30, 60, 90 and so on are reported. Peers can be compared on a
    // tick only if they took a checksum at that same tick.
    if (_options.ChecksumInterval > 0 && tick % _options.ChecksumInterval == 0) {
        const uint64_t checksum = _verified->Checksum();
        _ownChecksums[tick] = checksum;
        while (_ownChecksums.size() > KeptChecksums)
            _ownChecksums.erase(_ownChecksums.begin());
        Online::Message report;
        report.Type = Online::MessageType::Checksum;
        report.Tick = tick;
        report.Checksum = checksum;
        SendToPlugin(report);
        // Reports that came before this client reached the tick are compared now. The own checksum
        // is already stored, so HandleChecksum compares these values and does not put them back in
        // the list being emptied.
        if (auto remote = _remoteChecksums.find(tick); remote != _remoteChecksums.end()) {
            const auto values = std::move(remote->second);
            _remoteChecksums.erase(remote);
            for (const uint64_t value : values)
                HandleChecksum(tick, value);
        }
        // What remains for lower ticks found no own checksum when its tick was simulated, so it is
        // discarded.
        while (!_remoteChecksums.empty() && _remoteChecksums.begin()->first < tick)
            _remoteChecksums.erase(_remoteChecksums.begin());
    }
}

// Compares at once if the own checksum for the tick is known. Otherwise the value is kept just for
// ticks still to be simulated, and the limit on stored ticks stops a far-ahead peer from growing
// the map; anything else is ignored.
void OnlineRunner::HandleChecksum(int32_t tick, uint64_t remote)
{
    if (!_simulator)
        return;
    if (auto own = _ownChecksums.find(tick); own != _ownChecksums.end()) {
        if (own->second != remote && OnChecksumError)
            OnChecksumError(tick, own->second, remote);
        return;
    }
    if (tick > _verified->Number() && _remoteChecksums.size() < KeptChecksums)
        _remoteChecksums[tick].push_back(remote);
}

void OnlineRunner::Predict()
{
    bool anyPending = false;
    for (const auto& pending : _pending)
        anyPending = anyPending || !pending.empty();
    // Where the plugin's clock is now, as far as this client can tell, and where a command sent now will land.
    const double ahead = _client->RoundTripTime() / 2000.0 + (_elapsed - _lastTicksAt);
    // Half the round trip, converted from milliseconds, plus the time since the last Ticks
    // message, rounded up to whole ticks. A round trip of 100 ms and 0.02 seconds of waiting give
    // 0.07 seconds, which is 2.1 ticks at 30 per second and so a lead of 3.
    const int32_t lead = std::clamp(int32_t(std::ceil(ahead * Frame::TicksPerSecond)), 0, _options.MaxPredictionTicks);
    // A waiting command forces at least one predicted tick, so the local player sees its effect
    // even when the lead is 0.
    const int32_t target = _verified->Number() + (anyPending ? std::max(lead, 1) : lead);
    if (target <= _verified->Number()) {
        // With nothing to predict, the flag makes Predicted() return the verified frame, not an
        // older prediction.
        _predictionDirty = true;
        return;
    }
    // A prediction that is still valid is kept and merely extended. A frame cannot be stepped
    // backwards, so one already past the target is rebuilt as well.
    if (_predictionDirty || !_predicted || _predicted->Number() > target) {
        if (!_predicted)
            _predicted = std::make_unique<Frame>(*_verified);
        else
            *_predicted = *_verified;
        _predictionDirty = false;
    }
    EventSink events;
    events.SetPredicted(true);
    while (_predicted->Number() < target) {
        // Waiting commands are spread one per predicted tick, oldest first. With the verified
        // frame at 100 and the predicted one at 102, step is 2, so tick 103 takes the third
        // waiting command of each slot. Joins are not predicted.
        const int32_t step = _predicted->Number() - _verified->Number();
        TickInput input;
        for (int32_t slot = 0; slot < MaxLocalSlots; ++slot) {
            const int32_t player = _localPlayers[size_t(slot)];
            const auto& pending = _pending[size_t(slot)];
            if (player >= 0 && step < int32_t(pending.size()))
                input.Commands[size_t(player)] = pending[size_t(step)].Value;
        }
        events.Clear();
        _simulator->Step(*_predicted, input, &events, true);
        _delivery.DeliverPredicted(_predicted->Number(), events, Events());
    }
}

// Sends queued commands at once without waiting for a tick, since the plugin decides which tick
// each one lands in. The sequence number lets StepVerified recognise the command when it comes
// back.
void OnlineRunner::OnCommandQueued(int32_t localSlot)
{
    while (auto bytes = TakeQueued(localSlot)) {
        Online::Message command;
        command.Type = Online::MessageType::Command;
        command.LocalSlot = uint8_t(localSlot);
        command.Sequence = ++_nextSequence[size_t(localSlot)];
        // Decoded before the bytes are moved into the message. The decoded value is what Predict
        // plays until the command is confirmed.
        auto decoded = Game().Commands().Decode(*bytes);
        command.Bytes = std::move(*bytes);
        _pending[size_t(localSlot)].push_back({ command.Sequence, std::move(decoded.Value) });
        SendToPlugin(command);
    }
    _predictionDirty = true;
}

// True means that the request was sent, not that the player is in the match: its index arrives
// later through OnLocalPlayerAdded. The pending bit blocks a second request for the slot in the
// meantime.
bool OnlineRunner::AddPlayer(int32_t localSlot, std::shared_ptr<const PlayerData> data)
{
    if (!IsRunning() || !data || localSlot < 0 || localSlot >= MaxLocalSlots || _localPlayers[size_t(localSlot)] >= 0
        || ((_pendingAdds >> localSlot) & 1u))
        return false;
    Online::Message add;
    add.Type = Online::MessageType::AddPlayer;
    add.LocalSlot = uint8_t(localSlot);
    add.Bytes = _codec->EncodePlayer(*data);
    // Decode refuses larger records, so an oversized one is turned down before it is sent and
    // before the slot is marked as pending.
    if (add.Bytes.size() > Online::MaxPlayerBytes)
        return false;
    _pendingAdds |= 1u << localSlot;
    SendToPlugin(add);
    return true;
}

std::vector<int32_t> OnlineRunner::PlayersOfActor(int32_t actor) const
{
    std::vector<int32_t> players;
    for (int32_t player = 0; player < Frame::MaxPlayers; ++player)
        if (actor > 0 && _actorOfPlayer[size_t(player)] == actor)
            players.push_back(player);
    return players;
}

// An index outside the player range gives 0, the same answer as for a player without an actor.
int32_t OnlineRunner::ActorOfPlayer(int32_t player) const
{
    return player >= 0 && player < Frame::MaxPlayers ? _actorOfPlayer[size_t(player)] : 0;
}

void OnlineRunner::Shutdown()
{
    ShutdownAsync().Forget();
}

// Stops prediction, empties the waiting commands and cancels an unfinished start before the
// disconnect begins. The simulator and the frames are kept, so Predicted() can still return the
// last state.
Engine::Task<> OnlineRunner::ShutdownAsync()
{
    _running = false;
    ClearQueues();
    for (auto& pending : _pending)
        pending.clear();
    if (_start) {
        auto start = std::move(*_start);
        _start.reset();
        start.TrySetCanceled();
    }
    return _client->DisconnectAsync(Relay::DisconnectCause::DisconnectByClientLogic);
}

} // namespace Lockstep
