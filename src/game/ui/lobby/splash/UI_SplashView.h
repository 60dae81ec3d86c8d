/*
 * Declares a passive view: its owner pushes progress, visibility and the next scene name in, and
 * the start button's click comes back out as an event.
 */
#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

#include <string>

namespace Engine::UI {
class Button;
class Label;
class Slider;
} // namespace Engine::UI

namespace Morvane::Template {

class SceneLoadButton;

/// The splash screen's widgets: the loading bar with its percentage, and the start button that leads on.
class UI_SplashView final : public Engine::Component {
    FIELDS(UI_SplashView, _sceneLoadButton, _startButton, _progressBar, _progressText)

public:
    // Raised on each click, after the sound is requested and before the scene load starts.
    Engine::Event<> OnStartButtonClicked;

    // Switches the node of `_sceneLoadButton`, which is a separate reference from the
    // `_startButton` that is listened to.
    void EnableSceneButton(bool enable);
    void EnableProgressBar(bool enable);
    void UpdateProgressBar(float value);
    void UpdateProgressText(const std::string& text);
    void SetNextSceneName(const std::string& sceneName);
    void HandleStartButtonClick();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<SceneLoadButton> _sceneLoadButton;
    Engine::Ref<Engine::UI::Button> _startButton;
    Engine::Ref<Engine::UI::Slider> _progressBar;
    Engine::Ref<Engine::UI::Label> _progressText;
};

} // namespace Morvane::Template
