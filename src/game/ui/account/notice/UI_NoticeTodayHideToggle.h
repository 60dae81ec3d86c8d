#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace Engine {
class Node;
}

namespace Morvane::Template {

class CustomButton;

/// "Do not show again today" under an alert notice: a tap checks or unchecks it.
class UI_NoticeTodayHideToggle final : public Engine::Component {
    FIELDS(UI_NoticeTodayHideToggle, _button, _checkIcon)

public:
    bool IsOn() const noexcept { return _isOn; }
    /// Unchecked, and shown or hidden.
    void Setup(bool isVisible);
    void HandleClick();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void UpdateIcon();

    Engine::Ref<CustomButton> _button;
    Engine::Ref<Engine::Node> _checkIcon;
    bool _isOn = false;
};

} // namespace Morvane::Template
