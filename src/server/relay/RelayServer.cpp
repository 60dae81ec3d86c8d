/*
 * Serves rooms over ENet from a single thread. A connection must answer a challenge with a hello
 * that proves the password; after that its requests create, join and leave rooms, and its events
 * and property changes go to the room's other players. `RelayServer` owns the thread and the
 * settings, while `Core` holds connections and rooms and runs the loop that handles messages,
 * updates plugins, drops connections and sweeps out what has expired. The loop's state has no
 * lock; other threads reach it through atomics or the guarded move of a held plugin clock. Binding
 * comes before the loop, and the thread is joined before `Core` is destroyed.
 */
#include "server/relay/RelayServer.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/device/SecureRandom.h"
#include "relay/RelayClient.h"
#include "relay/TransportTimer.h"
#include "server/relay/LockstepRoomPlugin.h"

#include <algorithm>
#include <arpa/inet.h>
#include <array>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <ctime>
#include <enet/enet.h>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <pthread.h>
#include <set>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace Relay {

namespace {

constexpr const char* Tag = "Relay";
/// How often absent players, empty rooms and connections that never said hello are looked for.
constexpr double SweepSeconds = 0.1;

// `call_once` counts a throwing call as not made, so a later relay tries again after a failure.
void InitializeTransport()
{
    static std::once_flag once;
    std::call_once(once, [] {
        if (enet_initialize() != 0)
            throw std::runtime_error("the relay transport could not start");
    });
}

bool IsWildcard(const std::string& address)
{
    return address.empty() || address == "0.0.0.0" || address == "::";
}

// Steady time, so that setting the machine's clock neither ends rooms nor cuts off clients. Only
// differences between two readings have a meaning.
double Seconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// One transport link, kept from its connect event to its disconnect event. `RoomKey` and `Actor`
// are set and cleared together.
struct Connection {
    // Ids start at 1, so 0 can stand for no connection, both in an inactive seat and in a peer
    // whose data is null.
    uint32_t Id = 0;
    ENetPeer* Peer = nullptr;
    Nonce ServerNonce {};
    bool Authenticated = false;
    // The relay has ended the link but the transport has not yet confirmed it. Nothing more is
    // sent to it or read from it.
    bool Closing = false;
    double ConnectedAt = 0;
    std::string UserId;
    std::string Partition;
    std::string RoomKey; // empty when in no room
    int32_t Actor = 0;
    bool InLobby = false;
    // A flood would fill the others' queues and get them dropped instead of its sender.
    double Budget = 0;
    double BudgetAt = 0;
    // Messages received from the client, and sent to it, for a held plugin clock's settling.
    uint64_t Handled = 0;
    uint64_t Sent = 0;
};

// A seat in a room. It can outlive its connection: while inactive it still counts towards the
// room's size, and the user can take it back by rejoining.
struct Actor {
    int32_t Number = 0;
    std::string UserId;
    uint32_t Connection = 0; // 0 while inactive
    bool Inactive = false;
    double InactiveSince = 0;
    Properties CustomProperties;
};

} // namespace

// Once `Loop` runs, all of this belongs to the relay's thread, except `HoldPluginClock`, which
// another thread calls.
class RelayServer::Core final {
public:
    Core(const RelayServerSettings& settings, std::atomic<size_t>& rooms, std::atomic<size_t>& clients)
        : _settings(settings)
        , _roomCount(rooms)
        , _clientCount(clients)
    {
        if (settings.RoomNameSeed)
            _roomNames.emplace(*settings.RoomNameSeed);
        // Neither end may block: draining stops when the pipe is empty, and a signal to a full
        // pipe is dropped, which is harmless as the bytes already there wake the relay. Without a
        // pipe both ends stay -1 and a move is noticed when the poll times out.
        if (settings.HeldPluginClock && pipe(_wake.data()) == 0)
            for (const int end : _wake)
                fcntl(end, F_SETFL, fcntl(end, F_GETFL) | O_NONBLOCK);
    }
    ~Core()
    {
        // Rooms go before the host, because their plugins hold contexts that send through it.
        _rooms.clear();
        if (_host)
            enet_host_destroy(_host);
        for (const int end : _wake)
            if (end >= 0)
                close(end);
    }

    uint16_t Bind();
    void Loop(const std::atomic<bool>& stop);
    /// After a failure that ended the loop: tells every peer at once that the relay is gone, so that no client waits
    /// for its time-out to learn it.
    void DisconnectAll();
    uint32_t WaitMilliseconds() const;
    /// A client connection of the process, as its client counts it: the port it sends from and what it has sent.
    struct ClientTally {
        uint16_t Port = 0;
        uint64_t Sent = 0;
    };
    /// Once the relay has handled all that each client has sent (or the client's connection has ended, or the time-out
    /// has passed), moves the held plugin clock to `seconds` and answers, for each client in turn, how many messages
    /// it had sent that client by then; nothing for a client it holds no open connection of, and nothing at all when
    /// the relay's thread made no move.
    std::vector<std::optional<uint64_t>> HoldPluginClock(
        double seconds, std::vector<ClientTally> clients, double timeoutSeconds);

private:
    struct Room;
    class Context;
    /// A move of the held plugin clock, from the thread that asked until the relay's thread has made it.
    struct ClockHold {
        double Seconds = 0;
        std::vector<ClientTally> Clients;
        // Measured on the clock of `Seconds()`. Once it has passed, the move is made even if
        // messages are still missing.
        double Deadline = 0;
        std::vector<std::optional<uint64_t>> Sent;
        bool Done = false;
    };

    void UpdatePlugins(double now);
    /// Runs one call of a room's plugin. A plugin that throws has failed its room: that is logged, the plugin hears
    /// nothing more, and the room ends at the end of the turn (`EndFailedRooms`).
    template <typename Call> void CallPlugin(Room& room, Call&& call);
    /// Ends the rooms whose plugin failed: their players' connections are dropped with the cause `Exception`.
    void EndFailedRooms();
    void EraseRoom(std::map<std::string, std::unique_ptr<Room>>::iterator room);
    void WaitForDatagramOrMove();
    void MoveHeldClock();
    Connection* FindByPort(uint16_t port);

    void HandleEvent(const ENetEvent& event);
    // Twelve bytes, which give a name of 24 hex digits. A seeded source yields the same names in
    // the same order on each run, taking the top 8 bits of every draw.
    Engine::Bytes NextRoomNameBytes()
    {
        if (!_roomNames)
            return Engine::SecureRandom::Next(12);
        Engine::Bytes bytes(12);
        for (auto& byte : bytes)
            byte = static_cast<std::uint8_t>(_roomNames->NextUInt32() >> 24);
        return bytes;
    }
    void HandleMessage(Connection& connection, std::span<const std::byte> bytes);
    void HandleHello(Connection& connection, const ClientMessage& message);
    ServerMessage HandleRequest(Connection& connection, ClientMessage& message);
    ServerMessage Join(Connection& connection, ClientMessage& message);
    ServerMessage JoinRandom(Connection& connection, ClientMessage& message);
    ServerMessage Rejoin(Connection& connection, const ClientMessage& message);
    ServerMessage CreateRoom(Connection& connection, std::string name, RoomOptions options);
    ServerMessage Enter(Connection& connection, Room& room, int32_t actorNumber);
    void SetRoomProperties(Connection& connection, const ClientMessage& message);
    void SetPlayerProperties(Connection& connection, const ClientMessage& message);
    void RaiseEvent(Connection& connection, const ClientMessage& message);
    void Leave(Connection& connection, bool becomeInactive);
    void RemoveActor(Room& room, int32_t actor, bool inactive);
    void ElectMaster(Room& room);
    void Sweep(double now);
    void SendLobbyUpdates();
    void SendFullList(Connection& connection);
    RoomListEntry ListEntry(const Room& room) const;
    RoomState StateOf(const Room& room, int32_t localActor) const;

    void Send(Connection& connection, const ServerMessage& message);
    void SendBytes(Connection& connection, const std::vector<std::byte>& bytes);
    void Broadcast(Room& room, const ServerMessage& message, int32_t exceptActor);
    void Drop(Connection& connection, DisconnectCause cause);
    /// Says which connection the transport dropped for silence, and where it sat.
    void LogSilentDrop(const Connection& connection);
    void Detach(Connection& connection);
    Connection* Find(uint32_t id);
    Room* RoomOf(const Connection& connection);

    static bool ValidProperties(const Properties& properties);
    static bool ValidOptions(const RoomOptions& options);

    // A reference to the owner's settings, read without a lock, so they must not change while the
    // thread runs.
    const RelayServerSettings& _settings;
    /// The source of the names of rooms the relay names, when its settings seed one.
    std::optional<Engine::Random> _roomNames;
    // Written after each room is made or erased. It is atomic, so another thread can read the
    // count without touching `_rooms`.
    std::atomic<size_t>& _roomCount;
    std::atomic<size_t>& _clientCount;
    ENetHost* _host = nullptr;
    uint32_t _nextConnection = 1;
    uint64_t _nextRoomOrder = 1;
    // A map keeps its elements in place, so a `Connection&` stays good while others come and go.
    // Entries are erased only on the transport's disconnect event.
    std::map<uint32_t, Connection> _connections;
    // Keyed by partition, separator and name. Each room sits behind a pointer because its plugin's
    // context keeps a reference to it.
    std::map<std::string, std::unique_ptr<Room>> _rooms;
    double _lastSweep = 0;
    double _lastLobby = 0;
    double _createdAt = Seconds();
    // Drops asked for in the middle of other work. Dropping at once could erase a seat from the
    // very list that a broadcast is walking, so `Loop` makes them between steps.
    std::vector<std::pair<uint32_t, DisconnectCause>> _pendingDrops;
    // Actors who entered a plugin room: the plugin hears of them once the client has its answer.
    std::vector<std::pair<std::string, int32_t>> _afterResponse;
    // The one move of a held plugin clock under way; shared with the thread that asked for it, which wakes the relay's
    // thread through the pipe for it.
    std::mutex _holdMutex;
    std::condition_variable _holdMade;
    ClockHold* _hold = nullptr;
    // The read end, then the write end.
    std::array<int, 2> _wake { -1, -1 };
};

// `Actors` holds the inactive seats too, so its size is the number of places taken and
// `ActiveCount` the number of players present.
struct RelayServer::Core::Room {
    std::string Key;
    std::string Name;
    std::string Partition;
    uint64_t Order = 0;
    RoomOptions Options;
    std::map<int32_t, Actor> Actors;
    // Numbers start at 1 and are not used again in the room. That leaves 0 free to mean no master,
    // no actor, or no one to leave out of a broadcast.
    int32_t NextActor = 1;
    int32_t Master = 0;
    // The time at which the last active player left, or -1 while someone is active or before
    // anyone has left.
    double EmptySince = -1;
    // The lobby is owed news of this room. It begins true so that a new room is announced.
    bool ListDirty = true;
    // Lobby clients have been told of the room by an update, so they must also be told when it
    // goes.
    bool Listed = false;
    bool PluginFailed = false;
    std::unique_ptr<RoomPlugin> Plugin;
    std::unique_ptr<Context> PluginContext;

    // Finds inactive seats as well, which is how the join calls keep a user to one seat per room.
    Actor* FindUser(const std::string& userId)
    {
        for (auto& [_, actor] : Actors)
            if (actor.UserId == userId)
                return &actor;
        return nullptr;
    }
    int32_t ActiveCount() const
    {
        int32_t count = 0;
        for (const auto& [_, actor] : Actors)
            count += actor.Inactive ? 0 : 1;
        return count;
    }
};

// What a plugin sees of its room. It names players by actor number, and a number that is gone or
// inactive gets no message rather than an error.
class RelayServer::Core::Context final : public RoomContext {
public:
    Context(Core& core, Room& room)
        : _core(core)
        , _room(room)
    {
    }
    void SendTo(int32_t actor, std::vector<std::byte> payload) override
    {
        auto found = _room.Actors.find(actor);
        if (found == _room.Actors.end() || found->second.Inactive)
            return;
        if (Connection* connection = _core.Find(found->second.Connection)) {
            // The leading byte tells the client that the rest is the plugin's payload and not a
            // message of the relay.
            payload.insert(payload.begin(), std::byte(ServerMessageType::Plugin));
            _core.SendBytes(*connection, payload);
        }
    }
    std::string UserIdOf(int32_t actor) const override
    {
        auto found = _room.Actors.find(actor);
        return found == _room.Actors.end() ? std::string() : found->second.UserId;
    }
    void Disconnect(int32_t actor, DisconnectCause cause) override
    {
        auto found = _room.Actors.find(actor);
        if (found == _room.Actors.end())
            return;
        // Queued rather than made at once: a drop calls back into the plugin's `OnActorLeft`,
        // which could change lists that the plugin is walking as it asks.
        if (Connection* connection = _core.Find(found->second.Connection))
            _core._pendingDrops.push_back({ connection->Id, cause });
    }

private:
    Core& _core;
    Room& _room;
};

// Opens the listening socket and returns the port it really has, which differs from the setting
// when that is 0.
uint16_t RelayServer::Core::Bind()
{
    InitializeTransport();
    ENetAddress address {};
    if (IsWildcard(_settings.Address))
        address.host = ENET_HOST_ANY;
    else if (enet_address_set_host(&address, _settings.Address.c_str()) != 0)
        throw std::runtime_error("the relay cannot listen on '" + _settings.Address + "': no IPv4 address");
    const size_t peers = std::min<size_t>(_settings.MaxClients, ENET_PROTOCOL_MAXIMUM_PEER_ID);
    // The preferred port is a wish that applies only when no fixed port is set. If it is taken,
    // the host stays null and the next attempt uses port 0, for which the system picks a free one.
    if (_settings.Port == 0 && _settings.PreferredPort != 0) {
        address.port = _settings.PreferredPort;
        _host = enet_host_create(&address, peers, 1, 0, 0);
    }
    if (!_host) {
        address.port = _settings.Port;
        _host = enet_host_create(&address, peers, 1, 0, 0);
    }
    if (!_host)
        throw std::runtime_error(
            "the relay cannot listen on " + _settings.Address + ":" + std::to_string(_settings.Port));
    sockaddr_in bound {};
    socklen_t length = sizeof(bound);
    if (getsockname(_host->socket, reinterpret_cast<sockaddr*>(&bound), &length) != 0)
        throw std::runtime_error("the relay cannot tell its port");
    return ntohs(bound.sin_port);
}

// Each turn handles what has arrived, then updates the plugins, and only then ends failed rooms
// and makes the queued drops, when nothing is walking the rooms or their seats any more.
void RelayServer::Core::Loop(const std::atomic<bool>& stop)
{
    double nextUpdate = 0;
    while (!stop.load(std::memory_order_relaxed)) {
        // Servicing waits for a datagram until the next thing to do, and also sends what is queued; with the plugins'
        // clock held, for a move of it too.
        ENetEvent event;
        int status = 0;
        if (_settings.HeldPluginClock) {
            enet_host_flush(_host); // as servicing with a wait sends first
            WaitForDatagramOrMove();
            status = enet_host_service(_host, &event, 0);
        } else {
            status = enet_host_service(_host, &event, WaitMilliseconds());
        }
        // Takes the events that servicing has already queued, without another wait, so one turn
        // clears them all.
        while (status > 0) {
            HandleEvent(event);
            status = enet_host_check_events(_host, &event);
        }
        const double now = Seconds();
        if (_settings.HeldPluginClock) {
            MoveHeldClock();
        } else if (now >= nextUpdate) {
            // Limits updates to about a thousand a second, however fast datagrams wake the loop.
            nextUpdate = now + 0.001;
            // Plugins see time since the relay was made, scaled by the rate: at a rate of 2, ten
            // real seconds read as 20.
            UpdatePlugins((now - _createdAt) * _settings.PluginClockRate);
        }
        EndFailedRooms();
        // The list is emptied before the walk, since a drop tells the others in the room and can
        // queue further drops; those wait for the next turn. Ids are kept instead of pointers
        // because a connection may be gone by now.
        for (const auto& [id, cause] : std::exchange(_pendingDrops, {}))
            if (Connection* connection = Find(id))
                Drop(*connection, cause);
        if (now - _lastSweep >= SweepSeconds) {
            _lastSweep = now;
            Sweep(now);
        }
        if (now - _lastLobby >= _settings.LobbyUpdateSeconds) {
            _lastLobby = now;
            SendLobbyUpdates();
        }
    }
    // Sends what the last turn queued, as nothing services the host afterwards.
    enet_host_flush(_host);
}

void RelayServer::Core::DisconnectAll()
{
    // Goes through the transport's own slots, which include links that are not in `_connections`.
    // Nobody services the host after this, so the notice has to leave immediately.
    for (ENetPeer* peer = _host->peers; peer < _host->peers + _host->peerCount; ++peer)
        if (peer->state != ENET_PEER_STATE_DISCONNECTED)
            enet_peer_disconnect_now(peer, uint32_t(DisconnectCause::Exception));
}

void RelayServer::Core::UpdatePlugins(double now)
{
    for (auto& [_, room] : _rooms)
        CallPlugin(*room, [now](RoomPlugin& plugin, RoomContext& context) { plugin.Update(context, now); });
}

// A failure is only marked here, because the caller may be walking `_rooms`, as `UpdatePlugins`
// does. The mark also keeps later calls away from a plugin whose state may be half changed.
template <typename Call> void RelayServer::Core::CallPlugin(Room& room, Call&& call)
{
    if (!room.Plugin || room.PluginFailed)
        return;
    try {
        call(*room.Plugin, *room.PluginContext);
    } catch (const std::exception& error) {
        Engine::Log::Error(Tag, "the plugin of room #{} failed: {}; the room ends", room.Order, error.what());
        room.PluginFailed = true;
    }
}

void RelayServer::Core::EndFailedRooms()
{
    for (auto it = _rooms.begin(); it != _rooms.end();) {
        Room& room = *it->second;
        if (!room.PluginFailed) {
            ++it;
            continue;
        }
        room.Plugin.reset();
        std::vector<uint32_t> members;
        for (const auto& [_, actor] : room.Actors)
            if (!actor.Inactive)
                members.push_back(actor.Connection);
        for (const uint32_t id : members)
            if (Connection* connection = Find(id)) {
                // Leaving the room first makes `Drop` skip `RemoveActor`: the whole room is
                // ending, so no seat is held, no master elected and no departure announced.
                connection->RoomKey.clear();
                connection->Actor = 0;
                Drop(*connection, DisconnectCause::Exception);
            }
        // The iterator moves on before the erase, which invalidates only the element erased.
        EraseRoom(it++);
    }
}

// Removes the room at once, whoever still sits in it; callers see to its connections first.
// References to the room are dead afterwards.
void RelayServer::Core::EraseRoom(std::map<std::string, std::unique_ptr<Room>>::iterator it)
{
    const Room& room = *it->second;
    if (room.Listed) {
        // Tell the lobby before the room goes.
        ServerMessage list;
        list.Type = ServerMessageType::RoomList;
        RoomListEntry entry;
        entry.Name = room.Name;
        entry.Removed = true;
        list.Rooms.push_back(entry);
        for (auto& [_, connection] : _connections)
            if (connection.InLobby && connection.Partition == room.Partition)
                Send(connection, list);
    }
    _rooms.erase(it);
    _roomCount = _rooms.size();
}

void RelayServer::Core::WaitForDatagramOrMove()
{
    std::array<pollfd, 2> waits { pollfd { _host->socket, POLLIN, 0 }, pollfd { _wake[0], POLLIN, 0 } };
    if (poll(waits.data(), _wake[0] < 0 ? 1 : 2, int(WaitMilliseconds())) > 0 && (waits[1].revents & POLLIN)) {
        // Empties the pipe, or the leftover bytes would make every later poll return without
        // waiting.
        char drain[64];
        while (read(_wake[0], drain, sizeof drain) > 0) { }
    }
}

std::vector<std::optional<uint64_t>> RelayServer::Core::HoldPluginClock(
    double seconds, std::vector<ClientTally> clients, double timeoutSeconds)
{
    ClockHold hold { seconds, std::move(clients), Seconds() + timeoutSeconds, {}, false };
    std::unique_lock lock(_holdMutex);
    // Set before the signal and under the lock. The relay's thread may wake at once, but it waits
    // for the mutex until `wait_for` below releases it.
    _hold = &hold;
    if (_wake[1] >= 0) {
        const char signal = 0;
        while (write(_wake[1], &signal, 1) < 0 && errno == EINTR) { }
    }
    // The relay's thread makes the move by the deadline at the latest; a thread that stopped meanwhile never does.
    _holdMade.wait_for(lock, std::chrono::duration<double>(timeoutSeconds + 1), [&] { return hold.Done; });
    // `hold` lives on this stack, so the relay must lose its pointer, still under the lock, before
    // this call returns. With no move made, the result is empty.
    _hold = nullptr;
    return std::move(hold.Sent);
}

/// Moves the held plugin clock as asked once every client's messages have come, so that a command sent before the
/// move goes into the ticks that the move makes, on every run; then tells the asker what each client is owed.
void RelayServer::Core::MoveHeldClock()
{
    // Held through the whole move, so that the asker cannot give up and take `_hold` away halfway.
    const std::lock_guard lock(_holdMutex);
    if (!_hold || _hold->Done)
        return;
    if (Seconds() < _hold->Deadline)
        for (const ClientTally& client : _hold->Clients)
            if (const Connection* connection = FindByPort(client.Port); connection && connection->Handled < client.Sent)
                return;
    UpdatePlugins(_hold->Seconds);
    // Counted after the update, so each number includes the ticks that this move sent. The order
    // follows `Clients`, by which the asker matches the answers.
    for (const ClientTally& client : _hold->Clients) {
        const Connection* connection = FindByPort(client.Port);
        _hold->Sent.push_back(connection ? std::optional(connection->Sent) : std::nullopt);
    }
    enet_host_flush(_host);
    _hold->Done = true;
    _holdMade.notify_all();
}

// Closing links are passed over: their remaining messages are not handled, and waiting for them
// would hold up the move until its deadline.
Connection* RelayServer::Core::FindByPort(uint16_t port)
{
    for (auto& [_, connection] : _connections)
        if (!connection.Closing && connection.Peer && connection.Peer->address.port == port)
            return &connection;
    return nullptr;
}

/// How long servicing may wait for a datagram (or a move of a held plugin clock, which wakes it): a millisecond while a
/// room has a plugin that keeps its clock by the relay's updates; otherwise until the next sweep or lobby update or
/// until the transport must act on its own, so that a relay with no match in play sleeps. Sweeps come ten times a
/// second, which also bounds how long a stop waits.
uint32_t RelayServer::Core::WaitMilliseconds() const
{
    if (!_settings.HeldPluginClock
        && std::any_of(_rooms.begin(), _rooms.end(), [](const auto& entry) { return entry.second->Plugin != nullptr; }))
        return 1;
    const double nextChore = std::min(_lastSweep + SweepSeconds, _lastLobby + _settings.LobbyUpdateSeconds);
    // Rounded up, so that the loop does not wake just short of the chore and spin: 12.3 ms left
    // become 13. An overdue chore still gives 1.
    const int untilChore = std::max(1, int(std::ceil((nextChore - Seconds()) * 1000)));
    return uint32_t(std::min(untilChore, MillisecondsToTransportTimer(*_host)));
}

void RelayServer::Core::HandleEvent(const ENetEvent& event)
{
    switch (event.type) {
    case ENET_EVENT_TYPE_CONNECT: {
        Connection connection;
        connection.Id = _nextConnection++;
        connection.Peer = event.peer;
        connection.ConnectedAt = Seconds();
        connection.Budget = _settings.MessageBurst;
        connection.BudgetAt = connection.ConnectedAt;
        Engine::SecureRandom::Fill(connection.ServerNonce);
        // The peer carries the id and not a pointer, so an event for a connection already erased
        // simply finds nothing.
        event.peer->data = reinterpret_cast<void*>(uintptr_t(connection.Id));
        // A limit of 0 keeps the transport's default; the two times bound how long a silent peer
        // is kept.
        enet_peer_timeout(event.peer, 0, _settings.PeerTimeoutMinimumMs, _settings.PeerTimeoutMaximumMs);
        // The challenge goes through the stored copy, since sending raises the `Sent` count on the
        // object it is given.
        auto& stored = _connections[connection.Id] = connection;
        _clientCount = _connections.size();
        ServerMessage challenge;
        challenge.Type = ServerMessageType::Challenge;
        challenge.ServerNonce = stored.ServerNonce;
        Send(stored, challenge);
        break;
    }
    case ENET_EVENT_TYPE_RECEIVE: {
        Connection* connection = Find(uint32_t(reinterpret_cast<uintptr_t>(event.peer->data)));
        if (connection && !connection->Closing) {
            ++connection->Handled;
            const uint32_t id = connection->Id;
            try {
                HandleMessage(*connection,
                    std::span(reinterpret_cast<const std::byte*>(event.packet->data), event.packet->dataLength));
            } catch (const std::exception& error) {
                // What failed belongs to this message: its sender is dropped, everyone else plays on.
                _afterResponse.clear();
                Engine::Log::Error(Tag, "connection {} failed on its message: {}; dropping it", id, error.what());
                if (Connection* still = Find(id))
                    Drop(*still, DisconnectCause::Exception);
            }
        }
        // A received packet belongs to the receiver. It is freed only here because `HandleMessage`
        // reads its bytes in place, and it is freed for closing connections too.
        enet_packet_destroy(event.packet);
        break;
    }
    case ENET_EVENT_TYPE_DISCONNECT: {
        const uint32_t id = uint32_t(reinterpret_cast<uintptr_t>(event.peer->data));
        if (Connection* connection = Find(id)) {
            // Every client says why it leaves, so a cause of 0 on a link the relay did not end itself is the
            // transport's own: the peer stopped answering.
            if (!connection->Closing && event.data == 0)
                LogSilentDrop(*connection);
            // Does nothing after a `Drop`, which has already taken the connection out of its room.
            Detach(*connection);
            _connections.erase(id);
            _clientCount = _connections.size();
        }
        // The transport uses its peer slots again, so the old id must not stay behind.
        event.peer->data = nullptr;
        break;
    }
    case ENET_EVENT_TYPE_NONE:
        break;
    }
}

// Checks the sender's rate, then the encoding, then admission, and only then passes the message on
// by type.
void RelayServer::Core::HandleMessage(Connection& connection, std::span<const std::byte> bytes)
{
    const double now = Seconds();
    // An allowance that refills with time up to the burst. With a burst of 60 and 30 messages a
    // second, a client that has used everything up has 15 again after half a second; each message
    // costs 1.
    connection.Budget = std::min(
        _settings.MessageBurst, connection.Budget + (now - connection.BudgetAt) * _settings.MessagesPerSecond);
    connection.BudgetAt = now;
    if (connection.Budget < 1) {
        Engine::Log::Warning(Tag, "connection {} sends faster than allowed; dropping it", connection.Id);
        Drop(connection, DisconnectCause::DisconnectByOperationLimit);
        return;
    }
    connection.Budget -= 1;
    auto message = DecodeClientMessage(bytes);
    if (!message) {
        Engine::Log::Warning(Tag, "connection {} sent a message that does not decode; dropping it", connection.Id);
        Drop(connection, DisconnectCause::DisconnectByProtocolError);
        return;
    }
    // Before admission a hello is the one message accepted; after it, a second hello is a protocol
    // error.
    if (!connection.Authenticated) {
        if (message->Type != ClientMessageType::Hello) {
            Drop(connection, DisconnectCause::DisconnectByProtocolError);
            return;
        }
        HandleHello(connection, *message);
        return;
    }
    switch (message->Type) {
    case ClientMessageType::Hello:
        Drop(connection, DisconnectCause::DisconnectByProtocolError);
        return;
    case ClientMessageType::RaiseEvent:
        RaiseEvent(connection, *message);
        return;
    case ClientMessageType::Plugin: {
        Room* room = RoomOf(connection);
        if (!room || !room->Plugin)
            return; // late traffic after leaving: harmless
        // Starts true so that a plugin that throws is not taken for one that refused the message:
        // that failure ends the room and is not blamed on the sender.
        bool understood = true;
        CallPlugin(*room, [&](RoomPlugin& plugin, RoomContext& context) {
            understood = plugin.OnMessage(context, connection.Actor, message->Payload);
        });
        if (!understood) {
            Engine::Log::Warning(Tag, "connection {} sent garbage to the room's plugin; dropping it", connection.Id);
            Drop(connection, DisconnectCause::DisconnectByProtocolError);
        }
        return;
    }
    default: {
        const uint32_t id = connection.Id;
        ServerMessage response = HandleRequest(connection, *message);
        if (Connection* still = Find(id); still && !still->Closing) {
            // Type and request id are filled in here for every request, so the handlers set only
            // the outcome.
            response.Type = ServerMessageType::Response;
            response.RequestId = message->RequestId;
            Send(*still, response);
        }
        // Reliable messages on one channel arrive in order, so what a plugin sends on hearing of
        // the player comes after the answer that describes the room.
        for (const auto& [key, actor] : std::exchange(_afterResponse, {})) {
            auto room = _rooms.find(key);
            if (room != _rooms.end())
                CallPlugin(*room->second,
                    [actor](RoomPlugin& plugin, RoomContext& context) { plugin.OnActorJoined(context, actor); });
        }
    }
    }
}

// Admits a client whose tag matches the one made from the password, this connection's nonce and
// the hello itself. Each refusal gets the same cause, so the client does not learn which check
// failed; a protocol version other than the relay's is refused as well.
void RelayServer::Core::HandleHello(Connection& connection, const ClientMessage& hello)
{
    if (hello.Protocol != Limits::ProtocolVersion || hello.Region.empty() || hello.UserId.empty()
        || !SameTag(hello.Mac, HelloMac(_settings.Password, connection.ServerNonce, hello))) {
        Engine::Log::Warning(Tag, "connection {} failed admission", connection.Id);
        Drop(connection, DisconnectCause::InvalidAuthentication);
        return;
    }
    connection.Authenticated = true;
    connection.UserId = hello.UserId;
    // Rooms of another version or region are never seen.
    connection.Partition = hello.AppVersion + "\x1f" + hello.Region;
    ServerMessage welcome;
    welcome.Type = ServerMessageType::Welcome;
    // Made with the client's nonce as well, so that the client can check in turn that this relay
    // knows the password.
    welcome.Proof = WelcomeProof(_settings.Password, connection.ServerNonce, hello.ClientNonce);
    Send(connection, welcome);
}

// Answers one request of an admitted client. Conditions shared by several operations are checked
// here, and the methods called from here rely on them.
ServerMessage RelayServer::Core::HandleRequest(Connection& connection, ClientMessage& message)
{
    ServerMessage response;
    auto refuse = [&](int32_t code, std::string text) {
        response.Code = code;
        response.Message = std::move(text);
        return response;
    };
    switch (message.Type) {
    case ClientMessageType::CreateRoom:
    case ClientMessageType::JoinRoom:
    case ClientMessageType::JoinRandom:
    case ClientMessageType::Rejoin:
        // A connection sits in one room at a time; the four calls below set `RoomKey` without
        // looking at what it held.
        if (!connection.RoomKey.empty())
            return refuse(ErrorCode::InvalidOperation, "already in a room");
        if (message.Type == ClientMessageType::CreateRoom)
            return CreateRoom(connection, message.RoomName, message.Options);
        if (message.Type == ClientMessageType::JoinRoom)
            return Join(connection, message);
        if (message.Type == ClientMessageType::JoinRandom)
            return JoinRandom(connection, message);
        return Rejoin(connection, message);
    case ClientMessageType::LeaveRoom:
        if (connection.RoomKey.empty())
            return refuse(ErrorCode::InvalidOperation, "not in a room");
        Leave(connection, message.BecomeInactive);
        return response;
    case ClientMessageType::SetRoomProperties:
        if (connection.RoomKey.empty())
            return refuse(ErrorCode::InvalidOperation, "not in a room");
        // All changes are checked before the first is applied, so a refused request changes
        // nothing.
        if (!ValidProperties(message.Changes))
            return refuse(ErrorCode::InvalidArguments, "a property is out of bounds");
        SetRoomProperties(connection, message);
        return response;
    case ClientMessageType::SetPlayerProperties:
        if (connection.RoomKey.empty())
            return refuse(ErrorCode::InvalidOperation, "not in a room");
        if (!ValidProperties(message.Changes))
            return refuse(ErrorCode::InvalidArguments, "a property is out of bounds");
        SetPlayerProperties(connection, message);
        return response;
    case ClientMessageType::JoinLobby:
        connection.InLobby = true;
        // The list is sent ahead of the answer to the request; later changes come from
        // `SendLobbyUpdates`.
        SendFullList(connection);
        return response;
    case ClientMessageType::LeaveLobby:
        connection.InLobby = false;
        return response;
    default:
        return refuse(ErrorCode::InvalidOperation, "unknown operation");
    }
}

bool RelayServer::Core::ValidProperties(const Properties& properties)
{
    for (const auto& [key, value] : properties)
        if (!IsValidKey(key) || !IsValidValue(value))
            return false;
    return true;
}

// Two values pass here that `CreateRoom` replaces: `MaxPlayers` 0 becomes the largest size
// allowed, and `PlayerTtlMs` -1 the longest time the relay grants.
bool RelayServer::Core::ValidOptions(const RoomOptions& options)
{
    return options.MaxPlayers >= 0 && options.MaxPlayers <= Limits::MaxPlayersPerRoom
        && ValidProperties(options.CustomProperties) && options.PlayerTtlMs >= -1 && options.EmptyRoomTtlMs >= 0;
}

// Makes every check before it stores anything, so a refusal leaves no room behind. On success the
// caller gets the first seat and, through `Enter`, becomes master.
ServerMessage RelayServer::Core::CreateRoom(Connection& connection, std::string name, RoomOptions options)
{
    ServerMessage response;
    if (!ValidOptions(options)) {
        response.Code = ErrorCode::InvalidArguments;
        response.Message = "room options are out of bounds";
        return response;
    }
    if (_rooms.size() >= _settings.MaxRooms) {
        response.Code = ErrorCode::ServerFull;
        response.Message = "the relay holds as many rooms as it may";
        return response;
    }
    // An empty name asks the relay to choose one. It draws until the name is free within the
    // partition.
    if (name.empty()) {
        do {
            name = Engine::ToHex(NextRoomNameBytes());
        } while (_rooms.contains(connection.Partition + "\x1f" + name));
    }
    // The partition is part of the key, so the same name can exist once for each version and
    // region.
    const std::string key = connection.Partition + "\x1f" + name;
    if (_rooms.contains(key)) {
        response.Code = ErrorCode::GameIdAlreadyExists;
        response.Message = "a room of that name exists";
        return response;
    }
    std::unique_ptr<RoomPlugin> plugin;
    if (!options.Plugin.empty()) {
        auto factory = _settings.Plugins.find(options.Plugin);
        if (factory == _settings.Plugins.end()) {
            response.Code = ErrorCode::InvalidArguments;
            response.Message = "no plugin named '" + options.Plugin + "'";
            return response;
        }
        // Made before the room is stored: should the factory throw, no room is left over, and
        // `HandleEvent` drops the sender.
        plugin = factory->second();
    }
    if (options.MaxPlayers == 0)
        options.MaxPlayers = Limits::MaxPlayersPerRoom;
    // With a maximum of 60000, a request of -1 gives 60000, one of 90000 is cut to 60000, and 5000
    // stays. `Sweep` therefore never meets a negative time.
    options.PlayerTtlMs
        = options.PlayerTtlMs < 0 ? _settings.MaxPlayerTtlMs : std::min(options.PlayerTtlMs, _settings.MaxPlayerTtlMs);
    options.EmptyRoomTtlMs = std::min(options.EmptyRoomTtlMs, _settings.MaxEmptyRoomTtlMs);
    // A property without a value means absent and is not stored. The walk starts over after each
    // erase because the iterator does not survive it, and the key is copied since the entry that
    // holds it goes away.
    for (auto it = options.CustomProperties.begin(); it != options.CustomProperties.end();) {
        if (std::holds_alternative<std::monostate>(it->second)) {
            options.CustomProperties.Erase(std::string(it->first));
            it = options.CustomProperties.begin();
        } else {
            ++it;
        }
    }
    auto room = std::make_unique<Room>();
    room->Key = key;
    room->Name = name;
    room->Partition = connection.Partition;
    room->Order = _nextRoomOrder++;
    room->Options = std::move(options);
    room->Plugin = std::move(plugin);
    // The context keeps a reference to the room, which stays valid when the pointer moves into the
    // map.
    room->PluginContext = std::make_unique<Context>(*this, *room);
    Room& stored = *(_rooms[key] = std::move(room));
    _roomCount = _rooms.size();
    const int32_t actor = stored.NextActor++;
    stored.Actors[actor] = Actor { actor, connection.UserId };
    return Enter(connection, stored, actor);
}

// Gives a user a new seat in a named room. A user who has a seat there already is refused, with a
// code that tells whether to rejoin or whether another connection is using it.
ServerMessage RelayServer::Core::Join(Connection& connection, ClientMessage& message)
{
    ServerMessage response;
    auto found = _rooms.find(connection.Partition + "\x1f" + message.RoomName);
    if (found == _rooms.end()) {
        if (message.CreateIfMissing && !message.RoomName.empty())
            return CreateRoom(connection, message.RoomName, std::move(message.Options));
        response.Code = ErrorCode::GameDoesNotExist;
        response.Message = "no room of that name";
        return response;
    }
    Room& room = *found->second;
    if (const Actor* same = room.FindUser(connection.UserId)) {
        response.Code
            = same->Inactive ? ErrorCode::JoinFailedFoundInactiveJoiner : ErrorCode::JoinFailedFoundActiveJoiner;
        response.Message = same->Inactive ? "this user is inactive in the room: rejoin instead"
                                          : "this user is already active in the room";
        return response;
    }
    if (!room.Options.IsOpen) {
        response.Code = ErrorCode::GameClosed;
        response.Message = "the room is closed";
        return response;
    }
    // Inactive seats count, so a place held for an absent player is not given away.
    if (int32_t(room.Actors.size()) >= room.Options.MaxPlayers) {
        response.Code = ErrorCode::GameFull;
        response.Message = "the room is full";
        return response;
    }
    const int32_t actor = room.NextActor++;
    room.Actors[actor] = Actor { actor, connection.UserId };
    return Enter(connection, room, actor);
}

// Filters the rooms of the caller's partition, picks one, and passes its name to `Join`, which
// makes the seat. If none fits, it creates a room or says that none matched.
ServerMessage RelayServer::Core::JoinRandom(Connection& connection, ClientMessage& message)
{
    std::vector<Room*> candidates;
    for (auto& [_, room] : _rooms) {
        if (room->Partition != connection.Partition || !room->Options.IsOpen || !room->Options.IsVisible)
            continue;
        if (int32_t(room->Actors.size()) >= room->Options.MaxPlayers)
            continue;
        if (message.ExpectedMaxPlayers > 0 && room->Options.MaxPlayers != message.ExpectedMaxPlayers)
            continue;
        // A room that holds this user's seat already, as one whose game was killed while it waited there does, is
        // no match: the join would be refused, and the user would not find another room or make one.
        if (room->FindUser(connection.UserId))
            continue;
        bool matches = true;
        // Each expected property must be present and equal; others that the room has do not
        // matter.
        for (const auto& [key, expected] : message.Expected) {
            const PropertyValue* actual = room->Options.CustomProperties.Find(key);
            if (!actual || *actual != expected) {
                matches = false;
                break;
            }
        }
        if (matches)
            candidates.push_back(room.get());
    }
    // The oldest room first, so that waiting players fill up before new rooms.
    std::sort(candidates.begin(), candidates.end(), [](const Room* a, const Room* b) { return a->Order < b->Order; });
    if (!candidates.empty()) {
        message.RoomName = candidates.front()->Name;
        message.CreateIfMissing = false;
        return Join(connection, message);
    }
    // The empty name makes `CreateRoom` choose one.
    if (message.CreateIfMissing)
        return CreateRoom(connection, {}, std::move(message.Options));
    ServerMessage response;
    response.Code = ErrorCode::NoRandomMatchFound;
    response.Message = "no open room matches";
    return response;
}

// Gives a user back the seat it already has, whether inactive or still tied to an older
// connection. Being closed or full does not matter, because no place is added.
ServerMessage RelayServer::Core::Rejoin(Connection& connection, const ClientMessage& message)
{
    ServerMessage response;
    auto found = _rooms.find(connection.Partition + "\x1f" + message.RoomName);
    if (found == _rooms.end()) {
        response.Code = ErrorCode::GameDoesNotExist;
        response.Message = "no room of that name";
        return response;
    }
    Room& room = *found->second;
    Actor* actor = room.FindUser(connection.UserId);
    if (!actor) {
        response.Code = ErrorCode::JoinFailedWithRejoinerNotFound;
        response.Message = "this user has no seat in the room";
        return response;
    }
    if (!actor->Inactive) {
        // A half-dead connection still holds the seat: the newer one takes it over.
        if (Connection* old = Find(actor->Connection)) {
            // Cleared before the drop, so that `Detach` finds no room: the seat stays, the other
            // players hear of no departure and a master keeps its role.
            old->RoomKey.clear();
            old->Actor = 0;
            Drop(*old, DisconnectCause::DisconnectByRejoin);
        }
        // Inactive during the plugin call, so that nothing the plugin sends to this actor goes out
        // on the old link. `Enter` makes the seat active again.
        actor->Inactive = true;
        actor->Connection = 0;
        // The plugin will hear of a join after the answer, so it is told of the departure first
        // and can forget what it kept for the old connection.
        CallPlugin(room, [number = actor->Number](RoomPlugin& plugin, RoomContext& context) {
            plugin.OnActorLeft(context, number, true);
        });
    }
    return Enter(connection, room, actor->Number);
}

// The common end of creating, joining and rejoining: ties seat and connection together, tells the
// others, and answers with the room's state. The seat must exist already.
ServerMessage RelayServer::Core::Enter(Connection& connection, Room& room, int32_t actorNumber)
{
    Actor& actor = room.Actors[actorNumber];
    actor.Inactive = false;
    actor.Connection = connection.Id;
    connection.RoomKey = room.Key;
    connection.Actor = actorNumber;
    connection.InLobby = false;
    room.EmptySince = -1;
    room.ListDirty = true;
    // The order matters: `contains` is asked before the index, which would otherwise insert an
    // empty seat for a missing master.
    const bool newMaster = room.Master == 0 || !room.Actors.contains(room.Master) || room.Actors[room.Master].Inactive;
    if (newMaster)
        room.Master = actorNumber;

    ServerMessage joined;
    joined.Type = ServerMessageType::PlayerJoined;
    joined.Player = PlayerInfo { actorNumber, room.Options.PublishUserId ? PublicUserIdOf(actor.UserId) : std::string(),
        false, actor.CustomProperties };
    // The newcomer is left out, since its answer lists every player, itself included.
    Broadcast(room, joined, actorNumber);
    if (newMaster) {
        ServerMessage master;
        master.Type = ServerMessageType::MasterChanged;
        master.Actor = actorNumber;
        Broadcast(room, master, actorNumber);
    }
    ServerMessage response;
    response.Room = StateOf(room, actorNumber);
    if (room.Plugin)
        _afterResponse.push_back({ room.Key, actorNumber });
    return response;
}

RoomState RelayServer::Core::StateOf(const Room& room, int32_t localActor) const
{
    RoomState state;
    state.Name = room.Name;
    state.IsOpen = room.Options.IsOpen;
    state.IsVisible = room.Options.IsVisible;
    state.MaxPlayers = room.Options.MaxPlayers;
    state.PlayerTtlMs = room.Options.PlayerTtlMs;
    state.EmptyRoomTtlMs = room.Options.EmptyRoomTtlMs;
    state.Plugin = room.Options.Plugin;
    state.CustomProperties = room.Options.CustomProperties;
    state.LobbyProperties = room.Options.LobbyProperties;
    state.MasterActor = room.Master;
    state.LocalActor = localActor;
    // A client sees its own user id as it gave it. Of the others it gets the public form, or an
    // empty text when the room does not publish ids.
    for (const auto& [number, actor] : room.Actors)
        state.Players.push_back(PlayerInfo { number,
            number == localActor             ? actor.UserId
                : room.Options.PublishUserId ? PublicUserIdOf(actor.UserId)
                                             : std::string(),
            actor.Inactive, actor.CustomProperties });
    return state;
}

// Applies the changes that differ from what the room holds and tells every player of just those,
// so setting a value twice causes no second message.
void RelayServer::Core::SetRoomProperties(Connection& connection, const ClientMessage& message)
{
    Room* room = RoomOf(connection);
    if (!room)
        return;
    ServerMessage changed;
    changed.Type = ServerMessageType::RoomPropertiesChanged;
    bool listedChange = false;
    for (const auto& [key, value] : message.Changes) {
        PropertyValue* current = room->Options.CustomProperties.Find(key);
        // A change without a value deletes the property; deleting one that is not there is no
        // change.
        if (std::holds_alternative<std::monostate>(value)) {
            if (!current)
                continue;
            room->Options.CustomProperties.Erase(key);
        } else if (current && *current == value) {
            continue;
        } else {
            room->Options.CustomProperties.InsertOrAssign(key, value);
        }
        changed.Changes.InsertOrAssign(key, value);
        const auto& listed = room->Options.LobbyProperties;
        // A custom property interests the lobby only if the room lists it there; other changes do
        // not mark the room for an update.
        listedChange = listedChange || std::find(listed.begin(), listed.end(), key) != listed.end();
    }
    if (message.SetOpen && *message.SetOpen != room->Options.IsOpen) {
        room->Options.IsOpen = *message.SetOpen;
        changed.IsOpen = room->Options.IsOpen;
    }
    if (message.SetVisible && *message.SetVisible != room->Options.IsVisible) {
        room->Options.IsVisible = *message.SetVisible;
        changed.IsVisible = room->Options.IsVisible;
    }
    if (changed.Changes.empty() && !changed.IsOpen && !changed.IsVisible)
        return;
    room->ListDirty = room->ListDirty || listedChange || changed.IsOpen || changed.IsVisible;
    // The writer hears of its own change too.
    Broadcast(*room, changed, 0);
}

void RelayServer::Core::SetPlayerProperties(Connection& connection, const ClientMessage& message)
{
    Room* room = RoomOf(connection);
    if (!room)
        return;
    // A connection with a room always has a seat in it, so the index finds a seat and does not
    // create one.
    Actor& actor = room->Actors[connection.Actor];
    ServerMessage changed;
    changed.Type = ServerMessageType::PlayerPropertiesChanged;
    changed.Actor = connection.Actor;
    for (const auto& [key, value] : message.Changes) {
        PropertyValue* current = actor.CustomProperties.Find(key);
        if (std::holds_alternative<std::monostate>(value)) {
            if (!current)
                continue;
            actor.CustomProperties.Erase(key);
        } else if (current && *current == value) {
            continue;
        } else {
            // At the limit, new keys are skipped while existing ones can still change or go; the
            // rest of the request still applies.
            if (!current && actor.CustomProperties.size() >= Limits::MaxProperties)
                continue;
            actor.CustomProperties.InsertOrAssign(key, value);
        }
        changed.Changes.InsertOrAssign(key, value);
    }
    if (!changed.Changes.empty())
        Broadcast(*room, changed, 0);
}

// Passes a client's event to the other players. Codes 1 to 199 are accepted; 0, 200 and above, or
// a value out of bounds, cost the sender its connection. Events are not answered.
void RelayServer::Core::RaiseEvent(Connection& connection, const ClientMessage& message)
{
    if (message.EventCode == 0 || message.EventCode >= 200 || !IsValidValue(message.EventValue)) {
        Drop(connection, DisconnectCause::DisconnectByProtocolError);
        return;
    }
    Room* room = RoomOf(connection);
    if (!room)
        return;
    ServerMessage event;
    event.Type = ServerMessageType::Event;
    event.Actor = connection.Actor; // stamped here: a client cannot speak for another
    event.EventCode = message.EventCode;
    event.EventValue = message.EventValue;
    Broadcast(*room, event, connection.Actor);
}

void RelayServer::Core::Leave(Connection& connection, bool becomeInactive)
{
    Room* room = RoomOf(connection);
    const int32_t actor = connection.Actor;
    connection.RoomKey.clear();
    connection.Actor = 0;
    if (room)
        RemoveActor(*room, actor, becomeInactive);
}

// Frees a seat or makes it inactive, then tells the players, settles the master, starts the room's
// empty time and lastly tells the plugin. A player who is lost and then expires passes through
// twice, first as inactive and then as gone.
void RelayServer::Core::RemoveActor(Room& room, int32_t number, bool inactive)
{
    auto found = room.Actors.find(number);
    if (found == room.Actors.end())
        return;
    // With no time to live there is nothing to wait for, so the seat is freed at once.
    if (inactive && room.Options.PlayerTtlMs == 0)
        inactive = false;
    if (inactive) {
        found->second.Inactive = true;
        found->second.Connection = 0;
        found->second.InactiveSince = Seconds();
    } else {
        room.Actors.erase(found);
    }
    room.ListDirty = true;
    ServerMessage left;
    left.Type = ServerMessageType::PlayerLeft;
    left.Actor = number;
    left.BecameInactive = inactive;
    Broadcast(room, left, number);
    // Comes after the seat was changed, so the player who left cannot be elected again.
    if (room.Master == number)
        ElectMaster(room);
    // An earlier time is kept: when an inactive seat expires in an empty room, the countdown to
    // the room's end does not start over.
    if (room.ActiveCount() == 0 && room.EmptySince < 0)
        room.EmptySince = Seconds();
    CallPlugin(room, [number, inactive](RoomPlugin& plugin, RoomContext& context) {
        plugin.OnActorLeft(context, number, inactive);
    });
}

// The seats are in number order, so the active player who has been seated longest, the one with
// the lowest number, becomes master.
void RelayServer::Core::ElectMaster(Room& room)
{
    room.Master = 0;
    for (const auto& [number, actor] : room.Actors)
        if (!actor.Inactive) {
            room.Master = number;
            break;
        }
    if (room.Master == 0)
        return; // the first to come back becomes master
    ServerMessage master;
    master.Type = ServerMessageType::MasterChanged;
    master.Actor = room.Master;
    Broadcast(room, master, 0);
}

// Ends what has outstayed its time: connections without a hello, inactive seats and empty rooms.
// The connections are only queued here and dropped on the loop's next turn.
void RelayServer::Core::Sweep(double now)
{
    for (auto& [id, connection] : _connections)
        if (!connection.Authenticated && !connection.Closing
            && now - connection.ConnectedAt > _settings.HelloTimeoutSeconds)
            _pendingDrops.push_back({ id, DisconnectCause::InvalidAuthentication });
    for (auto it = _rooms.begin(); it != _rooms.end();) {
        Room& room = *it->second;
        // Collected first, because `RemoveActor` erases from the list being walked.
        std::vector<int32_t> expired;
        for (const auto& [number, actor] : room.Actors)
            if (actor.Inactive && now - actor.InactiveSince > room.Options.PlayerTtlMs / 1000.0)
                expired.push_back(number);
        for (const int32_t number : expired)
            RemoveActor(room, number, false);
        // Inactive seats do not keep a room alive. With 5000 ms, the room goes at the first sweep
        // more than 5 s after its last active player left, even if a seat is held for longer.
        if (room.ActiveCount() == 0 && room.EmptySince >= 0
            && now - room.EmptySince > room.Options.EmptyRoomTtlMs / 1000.0)
            EraseRoom(it++);
        else
            ++it;
    }
}

// The lobby's view of a room: a hidden one appears as removed, held seats count as players, and
// only the properties named for the lobby are shown.
RoomListEntry RelayServer::Core::ListEntry(const Room& room) const
{
    RoomListEntry entry;
    entry.Name = room.Name;
    entry.Removed = !room.Options.IsVisible;
    entry.IsOpen = room.Options.IsOpen;
    entry.MaxPlayers = room.Options.MaxPlayers;
    entry.PlayerCount = int32_t(room.Actors.size());
    for (const auto& key : room.Options.LobbyProperties)
        if (const PropertyValue* value = room.Options.CustomProperties.Find(key))
            entry.CustomProperties.InsertOrAssign(key, *value);
    return entry;
}

void RelayServer::Core::SendFullList(Connection& connection)
{
    ServerMessage list;
    list.Type = ServerMessageType::RoomList;
    list.FullList = true;
    for (const auto& [_, room] : _rooms) {
        if (room->Partition != connection.Partition || !room->Options.IsVisible)
            continue;
        if (list.Rooms.size() >= Limits::MaxRoomListEntries)
            break;
        list.Rooms.push_back(ListEntry(*room));
    }
    Send(connection, list);
}

// Gathers the rooms changed since the last update into one message per partition, so that a lobby
// client hears only of rooms it could join.
void RelayServer::Core::SendLobbyUpdates()
{
    std::map<std::string, ServerMessage> byPartition;
    for (auto& [_, room] : _rooms) {
        if (!room->ListDirty)
            continue;
        room->ListDirty = false;
        // A room that is hidden and was not announced is no news to the lobby.
        if (!room->Options.IsVisible && !room->Listed)
            continue;
        // A room hidden after it was announced passes the test above once, with an entry that says
        // removed.
        room->Listed = room->Options.IsVisible;
        auto& list = byPartition[room->Partition];
        list.Type = ServerMessageType::RoomList;
        if (list.Rooms.size() < Limits::MaxRoomListEntries)
            list.Rooms.push_back(ListEntry(*room));
        else
            room->ListDirty = true;
    }
    if (byPartition.empty())
        return;
    for (auto& [_, connection] : _connections) {
        if (!connection.InLobby)
            continue;
        auto found = byPartition.find(connection.Partition);
        if (found != byPartition.end())
            Send(connection, found->second);
    }
}

void RelayServer::Core::Send(Connection& connection, const ServerMessage& message)
{
    SendBytes(connection, Encode(message));
}

// What the relay sends to clients goes through here, so the checks for a closing link and a slow
// reader apply to all of it.
void RelayServer::Core::SendBytes(Connection& connection, const std::vector<std::byte>& bytes)
{
    if (connection.Closing || !connection.Peer)
        return;
    // Messages pile up when a client does not acknowledge them. It is dropped instead of letting
    // its queue grow, but later, as a broadcast may be under way.
    if (enet_list_size(&connection.Peer->outgoingCommands) > _settings.MaxQueuedCommandsPerClient) {
        _pendingDrops.push_back({ connection.Id, DisconnectCause::DisconnectByOperationLimit });
        return;
    }
    // The transport copies the bytes, so one encoded buffer can serve a whole broadcast.
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
    // A packet that was accepted belongs to the transport; a refused one is still ours to free.
    // `Sent` counts the accepted ones, which a settling client waits to receive.
    if (enet_peer_send(connection.Peer, 0, packet) != 0)
        enet_packet_destroy(packet);
    else
        ++connection.Sent;
}

// Encodes once for all receivers. Pass 0 as `exceptActor` to reach everyone, since no actor has
// that number.
void RelayServer::Core::Broadcast(Room& room, const ServerMessage& message, int32_t exceptActor)
{
    const auto bytes = Encode(message);
    for (auto& [number, actor] : room.Actors) {
        if (number == exceptActor || actor.Inactive)
            continue;
        if (Connection* connection = Find(actor.Connection))
            SendBytes(*connection, bytes);
    }
}

// Must run before `Detach`, which clears the room and actor named in the message.
void RelayServer::Core::LogSilentDrop(const Connection& connection)
{
    const uint32_t timeout = _settings.PeerTimeoutMaximumMs;
    if (const Room* room = RoomOf(connection))
        Engine::Log::Info(Tag,
            "connection {} (actor {} of room #{}) went silent; dropped after at most {} ms unanswered", connection.Id,
            connection.Actor, room->Order, timeout);
    else
        Engine::Log::Info(
            Tag, "connection {} went silent; dropped after at most {} ms unanswered", connection.Id, timeout);
}

// Takes the connection out of its room and begins to close the link. A second call does nothing,
// so the first cause stands.
void RelayServer::Core::Drop(Connection& connection, DisconnectCause cause)
{
    if (connection.Closing)
        return;
    Detach(connection);
    connection.Closing = true;
    // Waits until the messages already queued have gone out, so the client still gets them. The
    // entry in `_connections` stays until the disconnect event.
    enet_peer_disconnect_later(connection.Peer, uint32_t(cause));
}

void RelayServer::Core::Detach(Connection& connection)
{
    if (connection.RoomKey.empty())
        return;
    Room* room = RoomOf(connection);
    const int32_t actor = connection.Actor;
    // Cleared before `RemoveActor`, so that nothing reached from there finds the connection in the
    // room.
    connection.RoomKey.clear();
    connection.Actor = 0;
    // Any lost connection leaves its seat held for the player's time to live.
    if (room)
        RemoveActor(*room, actor, true);
}

Connection* RelayServer::Core::Find(uint32_t id)
{
    auto found = _connections.find(id);
    return found == _connections.end() ? nullptr : &found->second;
}

// Null when the connection is in no room or its room has ended; callers treat that as late traffic
// and do nothing.
RelayServer::Core::Room* RelayServer::Core::RoomOf(const Connection& connection)
{
    if (connection.RoomKey.empty())
        return nullptr;
    auto found = _rooms.find(connection.RoomKey);
    return found == _rooms.end() ? nullptr : found->second.get();
}

RelayServer::RelayServer(RelayServerSettings settings)
    : _settings(std::move(settings))
{
    // A plugin that the caller registered under the same name takes precedence.
    if (!_settings.Plugins.contains(LockstepRoomPlugin::Name))
        _settings.Plugins[LockstepRoomPlugin::Name] = [] { return std::make_unique<LockstepRoomPlugin>(); };
}

RelayServer::~RelayServer()
{
    Stop();
}

// Can be called before `Start` to learn the port early; `Start` then keeps the socket that is
// already bound.
void RelayServer::Bind()
{
    if (_core)
        return;
    _core = std::make_unique<Core>(_settings, _roomCount, _clientCount);
    _port = _core->Bind();
}

void RelayServer::SetPassword(std::string password)
{
    if (_thread.joinable())
        throw std::logic_error("the relay's password is set before it starts");
    // `Core` refers to these settings, so a password set after `Bind` still takes effect.
    _settings.Password = std::move(password);
}

// Does nothing while a thread is there, even one whose loop has ended; after a failure, `Stop`
// must come first.
void RelayServer::Start()
{
    if (_thread.joinable())
        return;
    if (_settings.Password.empty())
        throw std::invalid_argument("the relay needs a password to admit clients");
    Bind();
    _stop = false;
    // Set before the thread exists. Set afterwards, it could overwrite the false of a loop that
    // failed at once.
    _serving = true;
    try {
        _thread = std::thread([this] {
            pthread_setname_np(pthread_self(), "relay");
            try {
                _core->Loop(_stop);
            } catch (const std::exception& error) {
                // A failure of the relay's own work, outside any one connection or room: it can no longer be trusted
                // to serve anyone, so it stops and says so, and its owner sees it stopped (`Serving`).
                Engine::Log::Error(Tag, "the relay stopped: {}", error.what());
                _core->DisconnectAll();
            }
            _serving = false;
        });
    } catch (const std::system_error& error) {
        // The bound core stays, so `Start` can be tried again on the same port.
        _serving = false;
        throw std::runtime_error(std::string("the relay cannot start its thread: ") + error.what());
    }
    Engine::Log::Info(Tag, "relay listening on {}", Endpoint());
}

void RelayServer::Stop()
{
    if (!_core)
        return;
    _stop = true;
    // The loop uses `_core` until its last line, so the thread must have ended before the core
    // goes. A waiting loop notices `_stop` when its wait runs out.
    if (_thread.joinable())
        _thread.join();
    _serving = false;
    _core.reset();
}

// A wildcard is an address to listen on, not one to connect to, so the machine's name takes its
// place, or the loopback address when there is none.
std::string RelayServer::Endpoint() const
{
    std::string host = _settings.Address;
    if (IsWildcard(host)) {
        // The call gets one byte less than the buffer, so a name cut short still ends in a zero.
        char name[256] = {};
        host = gethostname(name, sizeof name - 1) == 0 && name[0] ? name : "127.0.0.1";
    }
    return host + ":" + std::to_string(_port);
}

// Moves the plugins' clock and returns once its effects have reached this process's clients, or
// the time is up. The relay first handles what the clients had sent, then moves the clock; after
// that, this thread waits for each client to receive what it was sent.
void RelayServer::SettlePluginClock(double seconds, double timeoutSeconds)
{
    if (!_settings.HeldPluginClock || !_core || !_thread.joinable())
        throw std::logic_error("the plugins' clock is held only on a relay started with it held");
    const std::vector<LinkTally> links = RelayClient::LinkTallies();
    std::vector<Core::ClientTally> clients;
    for (const LinkTally& link : links)
        clients.push_back({ link.Port, link.Queued });
    // Taken before the move, so that the wait for the relay and the waits for all clients share
    // one time limit.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    const std::vector<std::optional<uint64_t>> owed = _core->HoldPluginClock(seconds, clients, timeoutSeconds);
    // `owed` matches `links` by position and is empty when the relay made no move, in which case
    // there is nothing to wait for.
    for (size_t i = 0; i < owed.size(); ++i) {
        if (!owed[i])
            continue;
        const auto received = [port = links[i].Port, count = *owed[i]] {
            const std::vector<LinkTally> now = RelayClient::LinkTallies();
            const auto link = std::find_if(now.begin(), now.end(), [&](const LinkTally& l) { return l.Port == port; });
            return link == now.end() || link->Arrived >= count; // a link that ended awaits nothing
        };
        while (!received() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::microseconds(20));
    }
}

// Processor time used by the relay's thread alone, or 0 when there is no thread or the system
// cannot tell.
double RelayServer::CpuSeconds() const
{
    if (!_thread.joinable())
        return 0;
    clockid_t clock;
    if (pthread_getcpuclockid(const_cast<std::thread&>(_thread).native_handle(), &clock) != 0)
        return 0;
    timespec spent {};
    clock_gettime(clock, &spent);
    return double(spent.tv_sec) + double(spent.tv_nsec) / 1e9;
}

} // namespace Relay
