#pragma once

#include "engine/base/CompletionSource.h"
#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "relay/Protocol.h"

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace Relay {

/// Where a client connects and as whom. The region must not be empty; the application version partitions rooms, so
/// that different builds never meet.
struct ClientSettings {
    std::string Host = "127.0.0.1";
    uint16_t Port = 0;
    /// The relay's password; it never travels, the client only proves it knows it.
    std::string Password;
    std::string AppVersion;
    std::string Region = "local";
    /// Empty: a random id is made.
    std::string UserId;
    double ConnectTimeoutSeconds = 10;
    double OperationTimeoutSeconds = 10;
};

/// What an operation ended with: code 0 on success, else one of `ErrorCode` with the relay's message.
struct OperationResult {
    int32_t Code = ErrorCode::Ok;
    std::string Message;
    bool Ok() const { return Code == ErrorCode::Ok; }
    /// Throws `RelayError` unless it succeeded.
    void ThrowIfFailed() const;
};

/// An operation the relay refused, with its code.
class RelayError : public std::runtime_error {
public:
    RelayError(int32_t code, const std::string& message)
        : std::runtime_error(message + " (" + std::to_string(code) + ")")
        , Code(code)
    {
    }
    int32_t Code;
};

/// Random matching: rooms that are open, visible and not full, whose properties equal every expected one in type
/// and value, and, when `MaxPlayers` is not 0, that seat exactly that many.
struct JoinRandomArgs {
    Properties ExpectedProperties;
    int32_t MaxPlayers = 0;
};

/// A room event as a member receives it; the relay stamps the sender, so it cannot be forged.
struct RelayEvent {
    int32_t Sender = 0;
    uint8_t Code = 0;
    PropertyValue Value;
};

/// What a client tells the objects registered with it. Every call happens inside `RelayClient::Service`; a target may
/// unregister itself or others, or destroy itself, while being called. All methods do nothing by default.
class RelayCallbacks {
public:
    virtual void OnConnected() { }
    /// The relay refused this client's password while connecting, or could not prove that it knows it.
    virtual void OnCustomAuthenticationFailed(const std::string& /*message*/) { }
    virtual void OnDisconnected(DisconnectCause) { }
    virtual void OnJoinedRoom() { }
    virtual void OnLeftRoom() { }
    virtual void OnPlayerEnteredRoom(const PlayerInfo&) { }
    /// The player is gone for good, or only inactive (`IsInactive`) and may come back.
    virtual void OnPlayerLeftRoom(const PlayerInfo&) { }
    /// Only the keys that changed, also for the change this client made itself. Open and visible flags show as the
    /// room's state.
    virtual void OnRoomPropertiesUpdate(const Properties&) { }
    virtual void OnPlayerPropertiesUpdate(const PlayerInfo&, const Properties&) { }
    virtual void OnMasterClientSwitched(const PlayerInfo&) { }
    /// The rooms of the lobby that changed (all of them after joining it).
    virtual void OnRoomListUpdate(const std::vector<RoomListEntry>&) { }
    virtual void OnEvent(const RelayEvent&) { }
    /// Traffic of the room's server plugin, for the layer that speaks it.
    virtual void OnPluginMessage(std::span<const std::byte>) { }

protected:
    ~RelayCallbacks() = default;
};

/// One connection of the process to the relay, as its client counts it: the port it sends from, the messages handed
/// to it to send and the messages that came in on it, each whole.
struct LinkTally {
    uint16_t Port = 0;
    uint64_t Queued = 0;
    uint64_t Arrived = 0;
};

namespace Detail {
struct Link;
}

/// One connection to the relay, with its room and lobby view. A process may hold several. The network runs on a
/// thread of its own, which keeps the connection alive and buffers what arrives while nobody services the client (a
/// scene loading, the app in the background); everything the caller sees, results and callbacks, happens inside
/// `Service()` on the main thread. Operations are tasks that finish with a result code (or throw through
/// `ThrowIfFailed`), end cancelled when their token is, and time out. Main thread only.
class RelayClient final : public Engine::Object {
public:
    explicit RelayClient(ClientSettings settings);
    ~RelayClient() override;

    /// Connects and passes admission; the client is ready when it succeeds.
    Engine::Task<OperationResult> ConnectAsync(Engine::CancellationToken token = {});
    /// An empty name lets the relay make a unique one.
    Engine::Task<OperationResult> CreateRoomAsync(
        std::string name, RoomOptions options, Engine::CancellationToken token = {});
    Engine::Task<OperationResult> JoinRoomAsync(std::string name, Engine::CancellationToken token = {});
    /// Joins the named room, or creates it with the options; the options' properties never filter the join.
    Engine::Task<OperationResult> JoinOrCreateRoomAsync(
        std::string name, RoomOptions options, Engine::CancellationToken token = {});
    Engine::Task<OperationResult> JoinRandomRoomAsync(JoinRandomArgs args, Engine::CancellationToken token = {});
    /// Joins a random room as above or creates one under a unique name the relay makes.
    Engine::Task<OperationResult> JoinRandomOrCreateRoomAsync(
        JoinRandomArgs args, RoomOptions options, Engine::CancellationToken token = {});
    /// Takes this user's seat back, also in a closed or invisible room, and also from a connection of this user that
    /// still looks alive.
    Engine::Task<OperationResult> RejoinRoomAsync(std::string name, Engine::CancellationToken token = {});
    /// Leaves for good by default; `becomeInactive` keeps the seat for the room's player time to live.
    Engine::Task<OperationResult> LeaveRoomAsync(
        bool becomeInactive = false, Engine::CancellationToken token = {}, double timeoutSeconds = 0);
    /// Changes several room properties at once; a value of nothing deletes its key.
    Engine::Task<OperationResult> SetRoomPropertiesAsync(Properties changes, Engine::CancellationToken token = {});
    Engine::Task<OperationResult> SetRoomStateAsync(
        std::optional<bool> isOpen, std::optional<bool> isVisible, Engine::CancellationToken token = {});
    Engine::Task<OperationResult> SetLocalPlayerPropertiesAsync(
        Properties changes, Engine::CancellationToken token = {});
    Engine::Task<OperationResult> JoinLobbyAsync(Engine::CancellationToken token = {});
    /// Ends the connection; finishes once it is closed. Causes 15 (client logic) or 18 (application quit).
    Engine::Task<> DisconnectAsync(DisconnectCause cause = DisconnectCause::DisconnectByClientLogic);

    /// Sends an event to the other members of the room, reliably and in order. Codes 1 to 199 are the game's; false
    /// when not in a room or the code or value is out of bounds.
    bool RaiseEvent(uint8_t code, PropertyValue value);
    /// Sends to the room's server plugin; false when not in a room.
    bool SendPluginMessage(std::span<const std::byte> payload);

    /// Delivers what arrived: results, state changes and callbacks. Call it every frame.
    void Service();
    /// Has what is queued sent now, as it also is without asking; true while some of it still waits.
    bool Flush();

    void AddCallbackTarget(Engine::Ref<RelayCallbacks> target);
    void RemoveCallbackTarget(const Engine::Ref<RelayCallbacks>& target);

    const ClientSettings& Settings() const { return _settings; }
    /// Secret between this client and the relay: it takes the seat back on a rejoin. Never publish it.
    const std::string& UserId() const { return _settings.UserId; }
    /// How other players see this user (`PlayerInfo::UserId` of others); safe to publish in properties.
    std::string PublicUserId() const { return PublicUserIdOf(_settings.UserId); }
    const std::string& Region() const { return _settings.Region; }
    bool IsConnected() const { return _state == State::Ready; }
    bool IsConnectedAndReady() const { return _state == State::Ready; }
    DisconnectCause LastDisconnectCause() const { return _lastCause; }
    bool InRoom() const { return _room.has_value(); }
    const RoomState* CurrentRoom() const { return _room ? &*_room : nullptr; }
    const PlayerInfo* LocalPlayer() const;
    const PlayerInfo* FindPlayer(int32_t actor) const;
    bool IsMasterClient() const;
    int32_t ActivePlayerCount() const;
    bool InLobby() const { return _inLobby; }
    /// The lobby's rooms by name, as last reported.
    const std::map<std::string, RoomListEntry>& RoomList() const { return _roomList; }
    /// Whether the client waits for an answer of the relay's that has a time-out: the connection and its admission, or
    /// an operation sent.
    bool AwaitsAnswer() const;
    /// Whether any client of the process does.
    static bool AnyAwaitsAnswer();
    /// The number of the oldest answer that any client of the process awaits, 0 while none is. Each connection and
    /// operation that awaits one takes a number of its own, larger than those before it: a wait that ends and another
    /// that begins in the same frame tell apart.
    static uint64_t OldestAwaitedAnswer();
    /// Milliseconds, as the transport measures it.
    int32_t RoundTripTime() const;
    /// What this connection has downloaded: datagram payloads, the transport's own headers included.
    uint64_t BytesReceived() const;
    /// The tallies of the process's connections that have not ended, for a relay in the same process that settles
    /// with its clients (`RelayServer::SettlePluginClock`).
    static std::vector<LinkTally> LinkTallies();

private:
    enum class State { Disconnected, Connecting, Authenticating, Ready, Disconnecting };
    struct Pending {
        Engine::CompletionSource<OperationResult> Source;
        Engine::CancellationToken Token;
        double Deadline = 0;
        ClientMessageType Type = ClientMessageType::Hello;
        uint64_t Answer = 0; // its number among the answers awaited
    };

    Engine::Task<OperationResult> Request(ClientMessage message, Engine::CancellationToken token, double timeout = 0);
    void SendMessage(const ClientMessage& message);
    /// Hands an encoded message to the link to send.
    void Queue(std::vector<std::byte> bytes);
    void Handle(const ServerMessage& message);
    void HandleResponse(const ServerMessage& message);
    void HandleDisconnected(DisconnectCause cause);
    void FinishConnect(OperationResult result);
    void CheckPending();
    /// The number of the oldest answer this client awaits, 0 while none.
    uint64_t OldestAnswer() const;
    template <typename Fn> void Dispatch(Fn&& fn);
    PlayerInfo* MutablePlayer(int32_t actor);

    ClientSettings _settings;
    std::shared_ptr<Detail::Link> _link;
    State _state = State::Disconnected;
    DisconnectCause _lastCause = DisconnectCause::None;
    std::optional<Engine::CompletionSource<OperationResult>> _connect;
    Engine::CancellationToken _connectToken;
    double _connectDeadline = 0;
    uint64_t _connectAnswer = 0; // the connection's number among the answers awaited
    std::vector<Engine::CompletionSource<>> _disconnects;
    Nonce _clientNonce {};
    Nonce _challenge {};
    uint64_t _received = 0;
    uint32_t _nextRequest = 1;
    std::map<uint32_t, Pending> _pending;
    std::optional<RoomState> _room;
    bool _inLobby = false;
    std::map<std::string, RoomListEntry> _roomList;
    std::vector<Engine::Ref<RelayCallbacks>> _targets;
};

} // namespace Relay
