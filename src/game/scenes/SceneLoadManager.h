#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/scenes/ISceneService.h"

#include <string>

namespace Morvane::Template {

class SceneEventChannel;
class ServiceEventChannel;

/// Keeps exactly one scene loaded on top of the base scene. A change loads the new scene additively, waits until it
/// has initialised and the loading view has been shown (at most `SCENE_INIT_TIMEOUT_SECONDS`), then unloads the old
/// scene and the services it registered. Requests made during a change are parked, the last one winning.
class SceneLoadManager final : public Engine::Component, public ISceneService {
    FIELDS(SceneLoadManager, _firstSceneName, _isGC)

public:
    static constexpr double SCENE_INIT_TIMEOUT_SECONDS = 10.0;

    Engine::Task<> Initialize() override;

    const std::string& CurrentSceneName() const { return _currentSceneName; }
    bool IsLoadingSequence() const { return _isLoadingSequence; }

    void HandleRequestLoadScene(const std::string& sceneName);
    void HandleCompleteSceneTransition() { _isTransitionComplete = true; }
    void HandleSceneInitializeComplete() { _isNextSceneInitialized = true; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Task<> LoadSceneAsync(std::string sceneName);
    Engine::Task<> ChangeSceneAsync(std::string sceneName);
    void FinishChange();

    std::string _firstSceneName = "1_Title";
    bool _isGC = true;

    Engine::Ref<SceneEventChannel> _sceneEventChannel;
    Engine::Ref<ServiceEventChannel> _serviceEventChannel;
    std::string _currentSceneName;
    bool _isNextSceneInitialized = false;
    bool _isTransitionComplete = false;
    bool _isLoadingSequence = false;
    std::string _pendingSceneName;
};

} // namespace Morvane::Template
