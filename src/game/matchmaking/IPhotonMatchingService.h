#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"

#include <string>

namespace Relay {
class RelayClient;
}

namespace Morvane::Template {

/// What the lobby and its popups use of relay matchmaking: random co-op and PvP matching, friend rooms by code, the
/// rejoin of an interrupted match, and the outcome as events.
class IPhotonMatchingService {
public:
    virtual Engine::Event<>& OnMatchingSuccess() = 0;
    virtual Engine::Event<std::string>& OnMatchingFailed() = 0;
    virtual Engine::Event<>& OnMatchingTimeout() = 0;
    virtual Engine::Event<>& OnMatchCompleteStarted() = 0;
    virtual Engine::Event<std::string>& OnFriendRoomCreated() = 0;
    virtual Engine::Event<>& OnFriendRoomRecovering() = 0;
    virtual Engine::Event<std::string>& OnFriendRoomJoinFailed() = 0;
    virtual Engine::Event<std::string>& OnFriendMatchConnectionLost() = 0;

    virtual bool IsMatching() const = 0;
    virtual bool IsFriendMatching() const = 0;
    /// The relay client held now, if any.
    virtual Engine::Ref<Relay::RelayClient> Client() const = 0;
    virtual float MatchTimeoutSeconds() const = 0;

    virtual void StartRandomMatching() = 0;
    virtual void StartPvpMatching() = 0;
    virtual void CancelMatching() = 0;
    virtual void CreateFriendRoom() = 0;
    virtual void JoinFriendRoom(std::string code) = 0;
    /// Takes this player's seat back in the room under the persistent user id; the third argument is not used.
    virtual Engine::Task<bool> TryRejoin(std::string roomName, std::string region, std::string ignoredUserId) = 0;

protected:
    ~IPhotonMatchingService() = default;
};

} // namespace Morvane::Template
