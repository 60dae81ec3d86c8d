#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace Engine::UI {
class Button;
}

namespace Morvane::Template {

/// The base of small components that give the button on their own node one job: while enabled, its clicks call
/// `OnClick`.
class UI_Button : public Engine::Component {
public:
    void RegisterEvent();
    void UnRegisterEvent();
    virtual void OnClick() = 0;

protected:
    UI_Button() = default;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    Engine::Ref<Engine::UI::Button> _button;
};

} // namespace Morvane::Template
