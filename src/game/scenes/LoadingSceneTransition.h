#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

#include <string>

namespace Engine {
class Node;
namespace UI {
class CanvasGroup;
}
} // namespace Engine

namespace Morvane::Template {

class SceneEventChannel;

/// Covers every scene change: fades the screen in, asks the scene loader for the scene, keeps the loading view up
/// for at least `_minimumDisplayTime`, and fades it away once the loader announces the new scene. All on unscaled
/// time, so a paused or sped-up game changes nothing here.
class LoadingSceneTransition final : public Engine::Component {
    FIELDS(LoadingSceneTransition, _minimumDisplayTime, _loadingUI, _fadeUI)

public:
    static constexpr float FadeSeconds = 0.5f;

    void HandleRequestLoadSceneTransition(const std::string& sceneName);
    void HandleCompleteLoadScene();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Task<> TransitionInAsync(std::string sceneName);
    Engine::Task<> TransitionOutAsync();
    /// Shows the fade and takes its alpha from `from` to `to`; false when the fade was killed.
    Engine::Task<bool> FadeAsync(float from, float to);

    float _minimumDisplayTime = 2.0f; // seconds, unscaled
    Engine::Ref<Engine::Node> _loadingUI;
    Engine::Ref<Engine::UI::CanvasGroup> _fadeUI;
    Engine::Ref<SceneEventChannel> _sceneEventChannel;
};

} // namespace Morvane::Template
