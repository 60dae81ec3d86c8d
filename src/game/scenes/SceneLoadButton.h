#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "game/ui/toolkit/button/UI_Button.h"

#include <string>

namespace Morvane::Template {

class SceneEventChannel;

/// A button that asks for a scene change through the loading transition. A standalone one asks on every click;
/// otherwise its owner decides when to call `SceneLoad`.
class SceneLoadButton final : public UI_Button {
    FIELDS(SceneLoadButton, _sceneName, _isStandalone)

public:
    void SceneLoad();
    void SetSceneName(std::string sceneName) { _sceneName = std::move(sceneName); }
    const std::string& SceneName() const { return _sceneName; }
    void OnClick() override;

protected:
    void OnCreate() override;

private:
    std::string _sceneName;
    bool _isStandalone = true;
    Engine::Ref<SceneEventChannel> _sceneEventChannel;
};

} // namespace Morvane::Template
