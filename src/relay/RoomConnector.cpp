/*
 * Drives a client's operations to completion by servicing it once per frame, since results only
 * arrive inside `Service()`. Entering a room and rejoining one share a path: take the caller's
 * client or make one, connect if it is not ready, run the room operation, and return the client. A
 * refused step throws through `ThrowIfFailed`.
 */
#include "relay/RoomConnector.h"

#include "engine/base/Waits.h"

namespace Relay {

Engine::Task<OperationResult> RoomConnector::ServiceUntilDone(
    Engine::Owned<RelayClient> client, Engine::Task<OperationResult> operation, Engine::CancellationToken token)
{
    while (!operation.IsDone()) {
        client->Service();
        // Servicing may just have finished the operation; without this check the result would come
        // a frame late.
        if (operation.IsDone())
            break;
        co_await Engine::NextFrame(token);
    }
    co_return co_await operation;
}

Engine::Task<> RoomConnector::DisconnectUntilDone(Engine::Owned<RelayClient> client)
{
    // Takes no token, so the wait ends only with the disconnect itself.
    Engine::Task<> disconnect = client->DisconnectAsync();
    while (!disconnect.IsDone()) {
        client->Service();
        if (disconnect.IsDone())
            break;
        co_await Engine::NextFrame();
    }
    co_await std::move(disconnect);
}

Engine::Task<Engine::Owned<RelayClient>> RoomConnector::ConnectToRoomAsync(MatchmakingArguments args)
{
    const bool ownClient = !args.Client;
    Engine::Owned<RelayClient> client = ownClient ? Engine::New<RelayClient>(args.Settings) : args.Client;
    try {
        if (!client->IsConnectedAndReady())
            (co_await ServiceUntilDone(client, client->ConnectAsync(args.Token), args.Token)).ThrowIfFailed();
        Engine::Task<OperationResult> enter;
        // A name takes precedence over matching, so `ExpectedProperties` is then ignored. In
        // random matching, `MaxPlayers` of 4 finds only rooms seating exactly 4, and 0 accepts any
        // size.
        if (!args.RoomName.empty())
            enter = args.JoinOnly ? client->JoinRoomAsync(args.RoomName, args.Token)
                                  : client->JoinOrCreateRoomAsync(args.RoomName, args.Room, args.Token);
        else if (args.JoinOnly)
            enter = client->JoinRandomRoomAsync({ args.ExpectedProperties, args.Room.MaxPlayers }, args.Token);
        else
            enter = client->JoinRandomOrCreateRoomAsync(
                { args.ExpectedProperties, args.Room.MaxPlayers }, args.Room, args.Token);
        (co_await ServiceUntilDone(client, std::move(enter), args.Token)).ThrowIfFailed();
    } catch (...) {
        // A client the caller passed in is left connected, as it may serve other uses.
        if (ownClient)
            client->DisconnectAsync().Forget();
        throw;
    }
    co_return client;
}

Engine::Task<Engine::Owned<RelayClient>> RoomConnector::ReconnectToRoomAsync(
    MatchmakingArguments args, ReconnectInformation info)
{
    // Saved values win over the settings where not empty. They must be in place before the client
    // is made, because the rejoin claims the seat by user id; a passed-in client keeps its own
    // settings.
    args.Settings.Region = info.Region.empty() ? args.Settings.Region : info.Region;
    args.Settings.AppVersion = info.AppVersion.empty() ? args.Settings.AppVersion : info.AppVersion;
    args.Settings.UserId = info.UserId.empty() ? args.Settings.UserId : info.UserId;
    const bool ownClient = !args.Client;
    Engine::Owned<RelayClient> client = ownClient ? Engine::New<RelayClient>(args.Settings) : args.Client;
    try {
        if (!client->IsConnectedAndReady())
            (co_await ServiceUntilDone(client, client->ConnectAsync(args.Token), args.Token)).ThrowIfFailed();
        (co_await ServiceUntilDone(client, client->RejoinRoomAsync(info.RoomName, args.Token), args.Token))
            .ThrowIfFailed();
    } catch (...) {
        if (ownClient)
            client->DisconnectAsync().Forget();
        throw;
    }
    co_return client;
}

} // namespace Relay
