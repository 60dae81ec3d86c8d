/*
 * Keeps a separate lobby connection and turns its list updates into join candidates and a player
 * count. StartAsync connects, registers for callbacks and joins the lobby; after that Service has
 * to be called regularly to pump the client, and OnRoomListUpdate maintains _rooms for the two
 * queries. Stop sets a flag as well as discarding the client, because a start may be suspended at
 * an await at that moment.
 */
#include "game/matchmaking/MatchmakingRoomScout.h"

#include "engine/base/CancellationSource.h"
#include "relay/RoomConnector.h"

namespace Morvane::Template {

namespace {

// Takes the client by value, so the coroutine holds it until the disconnect ends and callers may
// drop their own handle at once. Failures are swallowed, as the callers do not wait for the
// outcome.
Engine::Task<> DisconnectQuietly(Engine::Owned<Relay::RelayClient> client)
{
    try {
        co_await Relay::RoomConnector::DisconnectUntilDone(std::move(client));
    } catch (...) {
    }
}

} // namespace

MatchmakingRoomScout::MatchmakingRoomScout(MatchScoutCandidateSelector selector)
    : _selector(std::move(selector))
{
}

MatchmakingRoomScout::~MatchmakingRoomScout()
{
    if (_client)
        _client->RemoveCallbackTarget(Engine::Ref<Relay::RelayCallbacks>(this, this));
}

bool MatchmakingRoomScout::CanStart() const
{
    return !_isStarting && !IsLobbyJoined() && _startBackoff.CanTry();
}

bool MatchmakingRoomScout::IsLobbyJoined() const
{
    return _client && _client->InLobby();
}

void MatchmakingRoomScout::DropClient(const Engine::Owned<Relay::RelayClient>& client)
{
    client->RemoveCallbackTarget(Engine::Ref<Relay::RelayCallbacks>(this, this));
    DisconnectQuietly(client).Forget();
}

void MatchmakingRoomScout::DiscardClient()
{
    _rooms.clear();
    if (!_client)
        return;
    DropClient(_client);
    _client = {};
}

void MatchmakingRoomScout::Stop()
{
    _isStopped = true;
    DiscardClient();
}

void MatchmakingRoomScout::Service()
{
    if (!_client)
        return;
    const bool wasInLobby = _client->InLobby();
    _client->Service();
    // _client is tested again because a callback run by Service may have discarded it. Leaving the
    // lobby is noticed by comparing the state before and after the call.
    if (wasInLobby && _client && !_client->InLobby())
        OnLeftLobby();
}

Engine::Task<> MatchmakingRoomScout::StartAsync(Relay::ClientSettings settings, std::string scoutUserId)
{
    if (!CanStart())
        co_return;
    DiscardClient();
    _isStarting = true;
    _isStopped = false;
    settings.UserId = std::move(scoutUserId);
    Engine::Owned<Relay::RelayClient> client = Engine::New<Relay::RelayClient>(settings);
    try {
        (co_await Relay::RoomConnector::ServiceUntilDone(client, client->ConnectAsync())).ThrowIfFailed();
        // During the connect the client is held by this coroutine and not by _client, so Stop
        // cannot reach it; the flag tells the coroutine to disconnect it.
        if (_isStopped) {
            DisconnectQuietly(client).Forget();
            _isStarting = false;
            co_return;
        }
        // Registered before the join, so a room list that arrives while joining is not missed.
        client->AddCallbackTarget(Engine::Ref<Relay::RelayCallbacks>(this, this));
        _client = client;
        (co_await Relay::RoomConnector::ServiceUntilDone(client, client->JoinLobbyAsync())).ThrowIfFailed();
        if (!_isStopped)
            _startBackoff.Reset();
    } catch (...) {
        // A failure after Stop does not count towards the back-off.
        if (!_isStopped)
            _startBackoff.RecordFailure();
        // _client may have been emptied during the await, so the members are cleared only while
        // they still refer to this client.
        if (_client.Get() == client.Get()) {
            _rooms.clear();
            _client = {};
        }
        DropClient(client);
    }
    _isStarting = false;
}

void MatchmakingRoomScout::OnLeftLobby()
{
    _rooms.clear();
}

void MatchmakingRoomScout::OnRoomListUpdate(const std::vector<Relay::RoomListEntry>& rooms)
{
    // Updates are merged: an entry replaces the one of the same name, and rooms not mentioned stay
    // as they were.
    for (const Relay::RoomListEntry& room : rooms) {
        if (room.Removed)
            _rooms.erase(room.Name);
        else
            _rooms.insert_or_assign(room.Name, room);
    }
}

std::optional<MatchScoutCandidate> MatchmakingRoomScout::TryGetCandidateRoom(const MatchScoutCriteria& criteria,
    const std::string& myRoomName, const std::string& excludedRoomName, bool includeRoomsAcceptingMe) const
{
    if (!IsLobbyJoined())
        return std::nullopt;
    return _selector.TrySelect(_rooms, criteria, myRoomName, excludedRoomName, includeRoomsAcceptingMe);
}

int32_t MatchmakingRoomScout::CountLobbyResidents(const std::string& myRoomName) const
{
    // A negative result keeps an unknown count apart from a joined lobby with 0 other players.
    if (!IsLobbyJoined())
        return -1;
    return _selector.CountResidents(_rooms, myRoomName);
}

} // namespace Morvane::Template
