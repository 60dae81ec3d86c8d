#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/matchmaking/EMatchPhase.h"

namespace Morvane::Template {

class NetworkLifecycleEventChannel;

/// Marks the gameplay phase once the match runs, and turns a long absence from the foreground during an online
/// match into a local disconnect, which starts the reconnect flow.
class GameSessionLifecycle final : public Engine::Component {
    FIELDS(GameSessionLifecycle)

public:
    static constexpr double BACKGROUND_GRACE_SECONDS = 35.0;

    void NotifyGameplayStarted();
    void HandleForegroundResumed(EMatchPhase phase, double elapsedSeconds);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<NetworkLifecycleEventChannel> _channel;
};

} // namespace Morvane::Template
