#pragma once

#include "relay/RelayClient.h"

namespace Relay {

/// What a connect-to-room operation needs: whom to connect as, which room, and how a room it creates is made.
struct MatchmakingArguments {
    ClientSettings Settings;
    /// Used when set (already connected or not); otherwise a client is made from `Settings`.
    Engine::Owned<RelayClient> Client;
    /// Empty: a random room whose properties equal `ExpectedProperties` and that seats `Room.MaxPlayers`.
    std::string RoomName;
    /// Never create: only join what exists.
    bool JoinOnly = false;
    Properties ExpectedProperties;
    /// How a created room is made; its properties never filter a join.
    RoomOptions Room;
    Engine::CancellationToken Token;
};

/// Where a client was, for taking its seat back.
struct ReconnectInformation {
    std::string RoomName;
    std::string Region;
    std::string AppVersion;
    std::string UserId;
};

/// The relay's compound operations: connect, then enter a room, servicing the client every frame meanwhile (they
/// need the frame loop). Failures throw `RelayError` with the relay's code (32760 when no random room matched
/// and joining only, 32758 for a named room that does not exist, ...); a client passed in stays the caller's and
/// usable, one made here is disconnected. Cancellation throws `OperationCanceled`.
class RoomConnector final {
public:
    static Engine::Task<Engine::Owned<RelayClient>> ConnectToRoomAsync(MatchmakingArguments args);
    /// Takes the user's seat back in the room it was in; the information's region, version and user id win over
    /// the arguments' settings.
    static Engine::Task<Engine::Owned<RelayClient>> ReconnectToRoomAsync(
        MatchmakingArguments args, ReconnectInformation info);
    /// Awaits one of the client's operations, servicing the client every frame until it ends.
    static Engine::Task<OperationResult> ServiceUntilDone(Engine::Owned<RelayClient> client,
        Engine::Task<OperationResult> operation, Engine::CancellationToken token = {});
    /// Disconnects the client, servicing it every frame until the link is down: a disconnect ends only in `Service`.
    /// A flow that owns the client and only awaited `DisconnectAsync` would wait for ever, and keep the client.
    static Engine::Task<> DisconnectUntilDone(Engine::Owned<RelayClient> client);
};

} // namespace Relay
