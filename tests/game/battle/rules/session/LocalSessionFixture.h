#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "game/battle/rules/session/QuantumSessionService.h"
#include "simulation/state/RuntimeConfig.h"

namespace Morvane::Template::Testing {

/// A scene whose session service runs a local match of this device's player alone, as the tutorial starts one.
class LocalSessionFixture : public Engine::Testing::SceneFixture {
protected:
    /// Starts the match with the test's settings and runs its first frames, so that the player is in.
    void StartLocalSession(RuntimeConfigBuilder configure)
    {
        service = Engine::SceneManager::ActiveScene().CreateRoot("session")->AddComponent<QuantumSessionService>();
        start = service->StartLocalTutorialSession(std::move(configure), {});
        Tick(0.1);
    }

    Engine::Ref<QuantumSessionService> service;
    Engine::Task<> start;
};

} // namespace Morvane::Template::Testing
