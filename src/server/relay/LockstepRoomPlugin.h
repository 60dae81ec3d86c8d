#pragma once

#include "lockstep/OnlineProtocol.h"
#include "server/relay/RoomPlugin.h"

#include <array>
#include <deque>
#include <map>

namespace Relay {

/// Keeps the clock of one online match and orders its commands: 30 ticks a second from the first start, whoever is
/// silent. Every command of a player goes into the next tick that has none of that player's yet; the ticks, with the
/// players who join at them, go to every client, and to late clients from the start (or from a peer's snapshot when
/// they come back). The first client's settings become the match's. A client speaks only for the players it added:
/// the relay's actor stamp decides, never the message.
class LockstepRoomPlugin final : public RoomPlugin {
public:
    static constexpr const char* Name = "lockstep";
    /// Beyond this the plugin stops keeping history; later clients then need a peer's snapshot.
    static constexpr size_t MaxHistoryBytes = 64 * 1024 * 1024;
    static constexpr double SnapshotWaitSeconds = 3.0;

    bool OnMessage(RoomContext& room, int32_t actor, std::span<const std::byte> payload) override;
    void OnActorLeft(RoomContext& room, int32_t actor, bool inactive) override;
    void Update(RoomContext& room, double now) override;

private:
    struct ActorState {
        bool Live = false; // receives live ticks
        int32_t SentThrough = -1;
        int32_t LastChecksumTick = 0;
    };
    struct QueuedCommand {
        uint32_t Sequence;
        int32_t Actor;
        uint8_t LocalSlot;
        std::vector<std::byte> Bytes;
    };
    struct SnapshotWait {
        int32_t Joiner;
        int32_t Peer;
        double Deadline;
    };

    void Start(RoomContext& room, int32_t actor, const Lockstep::Online::Message& message, double now);
    void Welcome(RoomContext& room, int32_t actor, Lockstep::Online::WelcomeMode mode, int32_t baseTick,
        std::vector<std::byte> snapshot);
    void AddPlayer(RoomContext& room, int32_t actor, const Lockstep::Online::Message& message);
    bool QueueCommand(RoomContext& room, int32_t actor, Lockstep::Online::Message& message);
    void Step(RoomContext& room);
    Lockstep::Online::Seat* SeatOf(const std::string& clientId, uint8_t localSlot);
    void Send(RoomContext& room, int32_t actor, const Lockstep::Online::Message& message);

    bool _started = false;
    double _startTime = 0;
    double _now = 0;
    int32_t _tick = 0;
    std::vector<std::byte> _config;
    std::vector<Lockstep::Online::Seat> _seats;
    std::vector<uint8_t> _pendingAdds;
    std::array<std::deque<QueuedCommand>, Lockstep::Online::MaxPlayers> _queues;
    std::vector<Lockstep::Online::Entry> _history;
    size_t _historyBytes = 0;
    bool _historyComplete = true;
    /// The first tick whose entries are still kept.
    int32_t _historyFrom = 0;
    std::map<int32_t, ActorState> _actors;
    std::map<uint32_t, SnapshotWait> _snapshotWaits;
    uint32_t _nextRequest = 1;
};

} // namespace Relay
