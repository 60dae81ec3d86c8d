#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

#include <string>

namespace Engine::UI {
class Button;
}

namespace Morvane::Template {

class SceneEventChannel;

/// A button that asks for a scene change through the loading transition. A standalone one asks on every click;
/// otherwise its owner decides when to call `SceneLoad`.
class SceneLoadButton final : public Engine::Component {
    FIELDS(SceneLoadButton, _sceneName, _isStandalone)

public:
    void SceneLoad();
    void SetSceneName(std::string sceneName) { _sceneName = std::move(sceneName); }
    const std::string& SceneName() const { return _sceneName; }
    void OnClick();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string _sceneName;
    bool _isStandalone = true;
    Engine::Ref<SceneEventChannel> _sceneEventChannel;
    Engine::Ref<Engine::UI::Button> _button;
};

} // namespace Morvane::Template
