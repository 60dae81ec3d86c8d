/*
 * Keeps the clock of one lockstep match and turns what clients send into numbered ticks. `Update`
 * makes the ticks that are due; each `Step` takes the waiting joins and queued commands, records
 * them in the history and sends them to the live actors. `Start` leads a client to `Welcome`, at
 * once or after a peer's snapshot, and `Welcome` sends the missed history before it marks the
 * actor live. All of this shares its state without a lock, so calls must come one at a time.
 */
#include "server/relay/LockstepRoomPlugin.h"

#include <algorithm>

namespace Relay {

using namespace Lockstep::Online;

namespace {
constexpr double TickSeconds = 1.0 / 30.0;
/// Catch-up ticks go out in messages of about this size.
constexpr size_t ChunkBytes = 256 * 1024;
// One second of play at most per `Update`; what is still due after that is skipped by moving
// `_startTime`.
constexpr int32_t MaxTicksPerUpdate = 30;
} // namespace

bool LockstepRoomPlugin::OnMessage(RoomContext& room, int32_t actor, std::span<const std::byte> payload)
{
    auto message = Decode(payload);
    if (!message)
        return false;
    switch (message->Type) {
    case MessageType::Start:
        // A message brings no time of its own, so the start counts from the latest `Update`.
        Start(room, actor, *message, _now);
        return true;
    case MessageType::AddPlayer:
        AddPlayer(room, actor, *message);
        return true;
    case MessageType::Command:
        return QueueCommand(room, actor, *message);
    case MessageType::Checksum: {
        // Reports at or below the actor's last one, or beyond the newest tick made, are ignored
        // without dropping the sender. `LastChecksumTick` begins at 0, so the first report taken
        // is for tick 1 or later.
        auto state = _actors.find(actor);
        // Each verified tick is reported once, in order.
        if (!_started || state == _actors.end() || message->Tick <= state->second.LastChecksumTick
            || message->Tick > _tick)
            return true;
        state->second.LastChecksumTick = message->Tick;
        Message report;
        report.Type = MessageType::ChecksumReport;
        report.Actor = actor;
        report.Tick = message->Tick;
        report.Checksum = message->Checksum;
        for (const auto& [other, state] : _actors)
            if (other != actor && state.Live)
                Send(room, other, report);
        return true;
    }
    case MessageType::Snapshot: {
        auto wait = _snapshotWaits.find(message->RequestId);
        if (wait == _snapshotWaits.end() || wait->second.Peer != actor)
            return true; // too late, or not asked of this actor
        const int32_t joiner = wait->second.Joiner;
        _snapshotWaits.erase(wait);
        // A snapshot serves only if the kept history continues it without a gap. With
        // `_historyFrom` at 500, a snapshot of tick 499 fits because 500 is the next tick needed;
        // one of tick 498 does not, as tick 499 may be gone.
        if (message->Tick < 0 || message->Tick > _tick || message->Tick + 1 < _historyFrom) {
            if (_historyComplete)
                Welcome(room, joiner, WelcomeMode::SilentReplay, 0, {});
            return true;
        }
        Welcome(room, joiner, WelcomeMode::Snapshot, message->Tick, std::move(message->Bytes));
        return true;
    }
    default:
        return false; // the plugin's own messages never come from clients
    }
}

void LockstepRoomPlugin::Start(RoomContext& room, int32_t actor, const Message& message, double now)
{
    if (_actors.contains(actor))
        return; // one start per connection: each costs a whole history
    if (!_started) {
        // The first client's settings are the match's; the others get this copy.
        _started = true;
        _config = message.Config;
        _startTime = now;
        _tick = 0;
    }
    // The actor is known but not yet live, so `Step` passes it over until `Welcome` has sent the
    // ticks before.
    _actors[actor] = ActorState {};
    std::optional<int32_t> peer;
    for (const auto& [other, state] : _actors)
        if (other != actor && state.Live) {
            peer = other;
            break;
        }
    // A returning client is spared the replay when a live peer can give its state; a first-time
    // client needs a peer only once the history has been cut.
    const bool wantSnapshot = message.Rejoin || !_historyComplete;
    if (wantSnapshot && peer) {
        const uint32_t request = _nextRequest++;
        _snapshotWaits[request] = { actor, *peer, now + SnapshotWaitSeconds };
        Message ask;
        ask.Type = MessageType::SnapshotRequest;
        ask.RequestId = request;
        Send(room, *peer, ask);
        return;
    }
    if (!_historyComplete) {
        Message refused;
        refused.Type = MessageType::Refused;
        refused.Reason = "the match is too long to replay and no peer can give its state";
        Send(room, actor, refused);
        return;
    }
    Welcome(room, actor, message.Rejoin ? WelcomeMode::SilentReplay : WelcomeMode::Replay, 0, {});
}

// Sends the settings and seats, then the history after `baseTick`, then marks the actor live at
// `_tick`. No `Step` may run in between, or the client would miss that tick.
void LockstepRoomPlugin::Welcome(
    RoomContext& room, int32_t actor, WelcomeMode mode, int32_t baseTick, std::vector<std::byte> snapshot)
{
    Message welcome;
    welcome.Type = MessageType::Welcome;
    welcome.Mode = mode;
    welcome.Config = _config;
    welcome.Tick = baseTick;
    welcome.Bytes = std::move(snapshot);
    welcome.ServerTick = _tick;
    welcome.Seats = _seats;
    // Seats are matched by user id here; clients see only whose they are.
    for (auto& seat : welcome.Seats)
        seat.ClientId = PublicUserIdOf(seat.ClientId);
    Send(room, actor, welcome);

    // Everything after the base tick, in chunks that end on a tick boundary.
    Message ticks;
    ticks.Type = MessageType::Ticks;
    size_t size = 0;
    for (const auto& entry : _history) {
        if (entry.Tick <= baseTick)
            continue;
        // The size is tested only where the tick changes, so a tick is never split between
        // messages and a message may grow past `ChunkBytes`.
        if (size > ChunkBytes && !ticks.Entries.empty() && ticks.Entries.back().Tick != entry.Tick) {
            ticks.Tick = ticks.Entries.back().Tick;
            Send(room, actor, ticks);
            ticks.Entries.clear();
            size = 0;
        }
        size += EncodedSize(entry);
        ticks.Entries.push_back(entry);
    }
    // Sent even with no entries left, since its `Tick` tells the client how far the match has
    // come.
    ticks.Tick = _tick;
    Send(room, actor, ticks);
    auto& state = _actors[actor];
    state.Live = true;
    state.SentThrough = _tick;
}

// A player belongs to a user id and local slot, not to a connection. A new one gets a seat with
// `AddedTick` at -1 and enters the match in the next `Step`.
void LockstepRoomPlugin::AddPlayer(RoomContext& room, int32_t actor, const Message& message)
{
    auto state = _actors.find(actor);
    if (!_started || state == _actors.end())
        return;
    const std::string clientId = room.UserIdOf(actor);
    if (Seat* seat = SeatOf(clientId, message.LocalSlot)) {
        // The same client regains its player; its record stays the one the match knows.
        seat->Actor = actor;
        // A seat still waiting for its tick needs no confirmation: the entry that `Step` makes
        // will announce it.
        if (seat->AddedTick >= 0) {
            Message confirm;
            confirm.Type = MessageType::Confirm;
            confirm.LocalSlot = message.LocalSlot;
            confirm.Player = seat->Player;
            Send(room, actor, confirm);
        }
        return;
    }
    // Finds the lowest free number: with players 0 and 1 seated, the next is 2.
    uint8_t player = 0;
    while (player < MaxPlayers
        && std::any_of(_seats.begin(), _seats.end(), [&](const Seat& s) { return s.Player == player; }))
        ++player;
    if (player >= MaxPlayers)
        return;
    _seats.push_back(Seat { player, actor, clientId, message.LocalSlot, -1, message.Bytes });
    _pendingAdds.push_back(player);
}

bool LockstepRoomPlugin::QueueCommand(RoomContext& room, int32_t actor, Message& message)
{
    if (!_started)
        return true;
    const Seat* seat = SeatOf(room.UserIdOf(actor), message.LocalSlot);
    if (!seat || seat->AddedTick < 0)
        return true; // not playing yet: the client should not have sent it
    auto& queue = _queues[seat->Player];
    // The false result reports the sender as misbehaving, so a flood ends here instead of growing
    // the queue.
    if (queue.size() >= MaxQueuedCommands)
        return false;
    queue.push_back({ message.Sequence, actor, message.LocalSlot, std::move(message.Bytes) });
    return true;
}

// Seats and queued commands stay, so the same user can regain its player. Joiners that waited for
// this peer's snapshot get the whole replay instead, if the history still has it.
void LockstepRoomPlugin::OnActorLeft(RoomContext& room, int32_t actor, bool)
{
    _actors.erase(actor);
    for (auto it = _snapshotWaits.begin(); it != _snapshotWaits.end();) {
        if (it->second.Peer == actor) {
            const int32_t joiner = it->second.Joiner;
            it = _snapshotWaits.erase(it);
            if (_actors.contains(joiner) && _historyComplete)
                Welcome(room, joiner, WelcomeMode::SilentReplay, 0, {});
        } else if (it->second.Joiner == actor) {
            it = _snapshotWaits.erase(it);
        } else {
            ++it;
        }
    }
}

void LockstepRoomPlugin::Update(RoomContext& room, double now)
{
    _now = now;
    if (!_started)
        return;
    int32_t steps = 0;
    // `steps` passes the limit only when a tick was still due after 30: the test then runs a 31st
    // time and leaves 31. If the clock is caught up first, the left side is false and `steps` is
    // not raised.
    while (now - _startTime >= double(_tick + 1) * TickSeconds && steps++ < MaxTicksPerUpdate)
        Step(room);
    // Say the match stalls at tick 300 and resumes at 20 s from a start at 0: 30 ticks bring it to
    // 330, which is 11 s of play, so the start moves to 9 s and tick 331 is due a thirtieth of a
    // second later.
    if (steps > MaxTicksPerUpdate)
        _startTime = now - double(_tick) * TickSeconds; // a stalled server resumes rather than bursts
    for (auto it = _snapshotWaits.begin(); it != _snapshotWaits.end();) {
        if (now < it->second.Deadline) {
            ++it;
            continue;
        }
        const int32_t joiner = it->second.Joiner;
        it = _snapshotWaits.erase(it);
        if (_historyComplete)
            Welcome(room, joiner, WelcomeMode::SilentReplay, 0, {});
    }
}

// Joins come before commands in a tick, and the order of entries is the same for every client,
// which lockstep play depends on.
void LockstepRoomPlugin::Step(RoomContext& room)
{
    ++_tick;
    Message ticks;
    ticks.Type = MessageType::Ticks;
    ticks.Tick = _tick;
    for (const uint8_t player : std::exchange(_pendingAdds, {})) {
        for (auto& seat : _seats) {
            if (seat.Player != player)
                continue;
            // From here on `QueueCommand` accepts this player's commands.
            seat.AddedTick = _tick;
            ticks.Entries.push_back({ _tick, player, EntryKind::AddPlayer, 0, seat.Actor, seat.LocalSlot, seat.Data });
        }
    }
    // One command per player and tick, players in number order.
    for (uint8_t player = 0; player < MaxPlayers; ++player) {
        auto& queue = _queues[player];
        if (queue.empty())
            continue;
        auto command = std::move(queue.front());
        queue.pop_front();
        ticks.Entries.push_back({ _tick, player, EntryKind::Command, command.Sequence, command.Actor, command.LocalSlot,
            std::move(command.Bytes) });
    }
    for (const auto& entry : ticks.Entries)
        _historyBytes += EncodedSize(entry);
    _history.insert(_history.end(), ticks.Entries.begin(), ticks.Entries.end());
    if (_historyBytes > MaxHistoryBytes) {
        // Too long to replay: keep the recent half, enough to follow a peer's snapshot.
        _historyComplete = false;
        size_t drop = 0;
        while (drop < _history.size() && _historyBytes > MaxHistoryBytes / 2)
            _historyBytes -= EncodedSize(_history[drop++]);
        // Drops the rest of a tick already cut into. With entries of ticks 7, 7 and 8 and the
        // first gone, the second goes too and `_historyFrom` becomes 8.
        while (drop < _history.size() && drop > 0 && _history[drop].Tick == _history[drop - 1].Tick)
            _historyBytes -= EncodedSize(_history[drop++]);
        _historyFrom = drop < _history.size() ? _history[drop].Tick : _tick + 1;
        _history.erase(_history.begin(), _history.begin() + std::ptrdiff_t(drop));
    }
    const auto bytes = Encode(ticks);
    for (auto& [actor, state] : _actors) {
        if (!state.Live)
            continue;
        room.SendTo(actor, bytes);
        state.SentThrough = _tick;
    }
}

// The pointer leads into `_seats` and holds only until the next seat is added.
Seat* LockstepRoomPlugin::SeatOf(const std::string& clientId, uint8_t localSlot)
{
    for (auto& seat : _seats)
        if (seat.ClientId == clientId && seat.LocalSlot == localSlot)
            return &seat;
    return nullptr;
}

void LockstepRoomPlugin::Send(RoomContext& room, int32_t actor, const Message& message)
{
    room.SendTo(actor, Encode(message));
}

} // namespace Relay
