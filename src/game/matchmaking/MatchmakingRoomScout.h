#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "game/matchmaking/MatchScoutCandidateSelector.h"
#include "game/matchmaking/RetryBackoff.h"
#include "relay/RelayClient.h"

#include <map>
#include <optional>
#include <string>

namespace Morvane::Template {

/// A second relay client that sits in the default lobby while a player matches, keeps the room list with its listed
/// properties, offers a room to join or merge with, and counts the players matching elsewhere. Failed starts back
/// off 1, 2, 4, 8 s and stop after four until `ResetStartBackoff`. Main thread only.
class MatchmakingRoomScout final : public Engine::Object, public Relay::RelayCallbacks {
public:
    explicit MatchmakingRoomScout(MatchScoutCandidateSelector selector);
    ~MatchmakingRoomScout() override;

    /// Connects under `scoutUserId` and joins the lobby; fire-and-forget.
    Engine::Task<> StartAsync(Relay::ClientSettings settings, std::string scoutUserId);
    void Stop();
    void DiscardClient();
    void Service();
    void ResetStartBackoff() { _startBackoff.Reset(); }

    std::optional<MatchScoutCandidate> TryGetCandidateRoom(const MatchScoutCriteria& criteria,
        const std::string& myRoomName, const std::string& excludedRoomName, bool includeRoomsAcceptingMe) const;
    /// -1 while not in the lobby.
    int32_t CountLobbyResidents(const std::string& myRoomName) const;

    bool CanStart() const;
    bool IsLobbyJoined() const;
    bool IsRunning() const { return _isStarting || IsLobbyJoined(); }

    void OnLeftLobby();
    void OnRoomListUpdate(const std::vector<Relay::RoomListEntry>& rooms) override;

private:
    void DropClient(const Engine::Owned<Relay::RelayClient>& client);

    std::map<std::string, Relay::RoomListEntry> _rooms;
    MatchScoutCandidateSelector _selector;
    Engine::Owned<Relay::RelayClient> _client;
    bool _isStarting = false;
    bool _isStopped = false;
    RetryBackoff _startBackoff { 1.0f, 4 };
};

} // namespace Morvane::Template
