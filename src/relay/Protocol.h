#pragma once

#include "engine/base/OrderedMap.h"
#include "relay/Wire.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Relay {

/// A custom property of a room or player: nothing (which deletes the key when written), a boolean, an integer, a
/// text or a list of integers. The type travels with the value, so readers can tell `1` from `true`.
using PropertyValue = std::variant<std::monostate, bool, int32_t, std::string, std::vector<int32_t>>;
/// Properties in the order they were written.
using Properties = Engine::OrderedMap<std::string, PropertyValue>;

/// Bounds that both ends check; anything over them is garbage and disconnects its sender.
struct Limits {
    static constexpr uint16_t ProtocolVersion = 1;
    static constexpr size_t MaxMessageBytes = 64 * 1024;
    /// Plugin traffic carries snapshots and a match's command history.
    static constexpr size_t MaxPluginMessageBytes = 8 * 1024 * 1024;
    static constexpr size_t MaxNameBytes = 64;
    static constexpr size_t MaxUserIdBytes = 128;
    static constexpr size_t MaxKeyBytes = 64;
    static constexpr size_t MaxTextValueBytes = 1024;
    static constexpr uint32_t MaxArrayLength = 64;
    static constexpr uint32_t MaxProperties = 64;
    static constexpr uint32_t MaxLobbyKeys = 16;
    static constexpr int32_t MaxPlayersPerRoom = 16;
    static constexpr uint32_t MaxRoomListEntries = 1000;
    static constexpr size_t NonceBytes = 32;
};

/// The relay's result codes: 0 is success, the 327xx codes are the join refusals callers test for.
struct ErrorCode {
    static constexpr int32_t Ok = 0;
    static constexpr int32_t OperationTimeout = -3;
    static constexpr int32_t InvalidOperation = -2;
    static constexpr int32_t NotConnected = -1;
    static constexpr int32_t InvalidArguments = -6;
    static constexpr int32_t ServerFull = 32762;
    static constexpr int32_t GameIdAlreadyExists = 32766;
    static constexpr int32_t GameFull = 32765;
    static constexpr int32_t GameClosed = 32764;
    static constexpr int32_t NoRandomMatchFound = 32760;
    static constexpr int32_t GameDoesNotExist = 32758;
    static constexpr int32_t JoinFailedFoundInactiveJoiner = 32749;
    static constexpr int32_t JoinFailedWithRejoinerNotFound = 32748;
    static constexpr int32_t JoinFailedFoundActiveJoiner = 32746;
};

/// Why a client's connection ended. The numbers travel in the transport's disconnect data.
enum class DisconnectCause : uint32_t {
    None = 0,
    ExceptionOnConnect = 1,
    Exception = 2,
    ServerTimeout = 3,
    ClientTimeout = 4,
    InvalidAuthentication = 6,
    DisconnectByServerLogic = 7,
    MaxCcuReached = 8,
    /// The peer sent something the protocol does not allow.
    DisconnectByProtocolError = 9,
    /// A newer connection of the same user took over the seat.
    DisconnectByRejoin = 10,
    DisconnectByClientLogic = 15,
    DisconnectByOperationLimit = 16,
    ApplicationQuit = 18,
};

/// The cause's name, as logs and failure reasons show it.
const char* NameOf(DisconnectCause cause);

/// How a room is made: who may find it, how many it seats, how long absent players and an empty room are kept,
/// which server plugin runs in it, its first properties and those shown in lobby lists.
struct RoomOptions {
    int32_t MaxPlayers = 4;
    bool IsOpen = true;
    bool IsVisible = true;
    int32_t PlayerTtlMs = 300'000;
    int32_t EmptyRoomTtlMs = 120'000;
    bool PublishUserId = true;
    std::string Plugin;
    Properties CustomProperties;
    std::vector<std::string> LobbyProperties;
};

/// One player of a room as its members see it. Actor numbers are positive, never reused within a room, and kept
/// across a rejoin. `UserId` is the public form for other players (see `PublicUserIdOf`), the real one for oneself.
struct PlayerInfo {
    int32_t ActorNumber = 0;
    std::string UserId;
    bool IsInactive = false;
    Properties CustomProperties;
};

/// A room as its members see it.
struct RoomState {
    std::string Name;
    bool IsOpen = true;
    bool IsVisible = true;
    int32_t MaxPlayers = 0;
    int32_t PlayerTtlMs = 0;
    int32_t EmptyRoomTtlMs = 0;
    std::string Plugin;
    Properties CustomProperties;
    std::vector<std::string> LobbyProperties;
    int32_t MasterActor = 0;
    int32_t LocalActor = 0;
    std::vector<PlayerInfo> Players;
};

/// One line of a lobby's room list; `Removed` tells that the room is gone or hidden.
struct RoomListEntry {
    std::string Name;
    bool Removed = false;
    bool IsOpen = true;
    int32_t MaxPlayers = 0;
    int32_t PlayerCount = 0;
    Properties CustomProperties;
};

enum class ClientMessageType : uint8_t {
    Hello = 1,
    CreateRoom,
    JoinRoom,
    JoinRandom,
    Rejoin,
    LeaveRoom,
    SetRoomProperties,
    SetPlayerProperties,
    JoinLobby,
    LeaveLobby,
    RaiseEvent,
    Plugin,
};

enum class ServerMessageType : uint8_t {
    Challenge = 1,
    Welcome,
    Response,
    PlayerJoined,
    PlayerLeft,
    RoomPropertiesChanged,
    PlayerPropertiesChanged,
    MasterChanged,
    Event,
    Plugin,
    RoomList,
};

using Nonce = std::array<uint8_t, Limits::NonceBytes>;

/// A client's message, decoded. Fields that a type does not use stay at their defaults.
struct ClientMessage {
    ClientMessageType Type = ClientMessageType::Hello;
    uint32_t RequestId = 0;
    // Hello
    uint16_t Protocol = 0;
    std::string UserId;
    std::string AppVersion;
    std::string Region;
    Nonce ClientNonce {};
    Nonce Mac {};
    // Rooms
    std::string RoomName;
    bool CreateIfMissing = false;
    RoomOptions Options;
    Properties Expected;
    int32_t ExpectedMaxPlayers = 0;
    bool BecomeInactive = false;
    Properties Changes;
    std::optional<bool> SetOpen;
    std::optional<bool> SetVisible;
    // Events and plugin traffic
    uint8_t EventCode = 0;
    PropertyValue EventValue;
    std::vector<std::byte> Payload;
};

/// A server's message, decoded.
struct ServerMessage {
    ServerMessageType Type = ServerMessageType::Challenge;
    Nonce ServerNonce {};
    Nonce Proof {};
    uint32_t RequestId = 0;
    int32_t Code = 0;
    std::string Message;
    std::optional<RoomState> Room;
    PlayerInfo Player;
    int32_t Actor = 0;
    bool BecameInactive = false;
    Properties Changes;
    std::optional<bool> IsOpen;
    std::optional<bool> IsVisible;
    uint8_t EventCode = 0;
    PropertyValue EventValue;
    std::vector<std::byte> Payload;
    bool FullList = false;
    std::vector<RoomListEntry> Rooms;
};

std::vector<std::byte> Encode(const ClientMessage& message);
std::vector<std::byte> Encode(const ServerMessage& message);
/// Nothing for bytes that are not exactly one well-formed message within the limits.
std::optional<ClientMessage> DecodeClientMessage(std::span<const std::byte> bytes);
std::optional<ServerMessage> DecodeServerMessage(std::span<const std::byte> bytes);

/// Whether a value stays within the limits a peer will accept.
bool IsValidValue(const PropertyValue& value);
bool IsValidKey(const std::string& key);

/// What both ends sign during admission: the server proves it knows the password too, so a client never talks to an
/// impostor, and the password never travels.
Nonce HelloMac(const std::string& password, const Nonce& serverNonce, const ClientMessage& hello);
Nonce WelcomeProof(const std::string& password, const Nonce& serverNonce, const Nonce& clientNonce);
/// Compares in constant time.
bool SameTag(const Nonce& a, const Nonce& b);

/// What the relay shows other players instead of a user id. The user id is what takes a seat back, so it stays
/// between a client and the relay; others see this digest of it, which names the same user but takes no seat.
std::string PublicUserIdOf(const std::string& userId);

} // namespace Relay
