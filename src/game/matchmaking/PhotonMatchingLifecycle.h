#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/matchmaking/EMatchPhase.h"

namespace Morvane::Template {

class NetworkLifecycleEventChannel;
class PhotonMatchingService;

/// Cancels or repairs a lobby matching when the application goes to the background or loses the network: a random
/// matching still running a second after the app left is cancelled, a friend host's room is restored on return.
class PhotonMatchingLifecycle final : public Engine::Component {
    FIELDS(PhotonMatchingLifecycle, _matchingService)

public:
    static constexpr double LOBBY_BACKGROUND_GRACE_SECONDS = 1.0; // game time

    void HandleBackgroundEntered(const EMatchPhase& phase);
    void HandleForegroundResumed(const EMatchPhase& phase, const double& elapsedSeconds);
    void HandleInternetReachabilityLost();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Task<> CancelAfterGraceAsync();
    void CancelAndClosePopup();

    Engine::Ref<PhotonMatchingService> _matchingService;
    Engine::Ref<NetworkLifecycleEventChannel> _channel;
};

} // namespace Morvane::Template
