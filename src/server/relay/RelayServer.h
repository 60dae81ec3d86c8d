#pragma once

#include "server/relay/RoomPlugin.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace Relay {

/// How the relay listens and what it allows. The password admits clients; it never travels (see `HelloMac`).
struct RelayServerSettings {
    std::string Address = "127.0.0.1";
    /// 0 lets the system pick; `RelayServer::Port` tells which.
    uint16_t Port = 0;
    /// While `Port` is 0, a port tried before the system picks one: the one an earlier run of the same server
    /// listened on, so that clients holding its connection file find the relay again after a restart.
    uint16_t PreferredPort = 0;
    std::string Password;
    /// The transport walks every slot whenever it sends, so this is not set higher than needed.
    size_t MaxClients = 1024;
    size_t MaxRooms = 10000;
    int32_t MaxPlayerTtlMs = 600'000;
    int32_t MaxEmptyRoomTtlMs = 600'000;
    /// Transport commands waiting to go to one client; a client that reads nothing for that long is dropped.
    size_t MaxQueuedCommandsPerClient = 20'000;
    double HelloTimeoutSeconds = 5;
    /// Messages one client may send: a steady rate and a burst. A client over it is dropped.
    double MessagesPerSecond = 300;
    double MessageBurst = 1000;
    double LobbyUpdateSeconds = 0.25;
    /// How long a silent connection stays before its player turns inactive.
    uint32_t PeerTimeoutMinimumMs = 5000;
    uint32_t PeerTimeoutMaximumMs = 10000;
    /// How many times faster than real time the rooms' plugins' clock runs: a match's ticks follow it. Only tests
    /// that play a long match set it above 1, so that it takes a fraction of its time.
    double PluginClockRate = 1;
    /// When set, the plugins' clock stands where `RelayServer::SettlePluginClock` last put it rather than following the
    /// machine's, and the plugins run only when it moves: a game that runs its own relay on a virtual clock of its
    /// own gets each tick, and each command into it, at the same moment of that clock on every run. Only such a game
    /// sets it.
    bool HeldPluginClock = false;
    /// When set, the rooms that the relay names itself are named from this seed, in the order they are made, rather
    /// than from the secure random source: a game that runs its own relay with a seed meets the same room, and so the
    /// same match, each time. Names are then guessable; only a relay on loopback for one game sets it.
    std::optional<uint64_t> RoomNameSeed;
    /// Room plugins by name; "lockstep" is always there.
    std::map<std::string, std::function<std::unique_ptr<RoomPlugin>()>> Plugins;
};

/// The relay: rooms with properties, lobby lists, a master client, rejoin, events with the sender stamped by the
/// server, and room plugins. It runs on a thread of its own from `Start` to `Stop`; nothing of it is touched from
/// outside meanwhile except the counters below.
class RelayServer {
public:
    explicit RelayServer(RelayServerSettings settings);
    ~RelayServer();
    RelayServer(const RelayServer&) = delete;
    RelayServer& operator=(const RelayServer&) = delete;

    /// Binds the socket now, so that the endpoint is known before the password is (clients that come meanwhile
    /// wait for `Start`); throws `std::runtime_error` when the address cannot be bound.
    void Bind();
    /// For a relay bound before its password was known.
    void SetPassword(std::string password);
    /// Binds unless bound, and starts serving. Throws without a password.
    void Start();
    void Stop();
    /// From `Start` until `Stop`, or until a failure of the relay's own work ends its thread (that is logged): a
    /// connection or a room that fails ends alone and leaves the relay serving.
    bool Serving() const { return _serving.load(); }
    uint16_t Port() const { return _port; }
    /// host:port, as connection files carry it.
    std::string Endpoint() const;

    /// With a held plugin clock, on a relay that serves clients of its own process: once it has handled every message
    /// those clients have sent it (`RelayClient::LinkTallies`), moves the plugins' clock to `seconds` and runs them,
    /// then waits until the clients have received every message it has sent them. A tick, with the commands sent
    /// before it, then reaches the clients in the same turn of the caller on every run. A connection that ends
    /// meanwhile is waited for no more, and nothing longer than `timeoutSeconds` of the machine's time. Blocks: from
    /// one thread at a time, never the relay's.
    void SettlePluginClock(double seconds, double timeoutSeconds);

    /// CPU seconds the relay's thread has used.
    double CpuSeconds() const;
    size_t RoomCount() const { return _roomCount.load(); }
    size_t ClientCount() const { return _clientCount.load(); }

private:
    class Core;
    RelayServerSettings _settings;
    std::unique_ptr<Core> _core;
    std::thread _thread;
    std::atomic<bool> _stop = false;
    std::atomic<bool> _serving = false;
    std::atomic<size_t> _roomCount = 0;
    std::atomic<size_t> _clientCount = 0;
    uint16_t _port = 0;
};

} // namespace Relay
