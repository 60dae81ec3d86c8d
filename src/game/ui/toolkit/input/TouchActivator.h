#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

#include <glm/vec2.hpp>
#include <string>

namespace Engine::UI {
class Canvas;
}

namespace Morvane::Template {

/// A floating on-screen joystick: a touch on free screen space puts the stick under the finger, a drag moves the knob
/// up to `movementRange` from the centre, and the direction (each axis -1 to 1) goes to the input control
/// `controlPath`. A touch that starts on other interface moves nothing. Main thread only.
class TouchActivator final : public Engine::Component,
                             public Engine::UI::IPointerDownHandler,
                             public Engine::UI::IPointerUpHandler,
                             public Engine::UI::IDragHandler,
                             public Engine::UI::IPointerClickHandler {
public:
    FIELDS(TouchActivator, _joystickRoot, _handle, _movementRange, m_ControlPath)

    void OnPointerDown(const Engine::UI::PointerEvent& event) override;
    void OnDrag(const Engine::UI::PointerEvent& event) override;
    void OnPointerUp(const Engine::UI::PointerEvent& event) override;
    /// Takes the press's click too, so that its own drag does not end the press early.
    void OnPointerClick(const Engine::UI::PointerEvent&) override { }

protected:
    void OnCreate() override;

private:
    bool IsOverOtherUi() const;
    void SendValue(glm::vec2 value);

    Engine::Ref<Engine::UI::RectTransform> _joystickRoot;
    Engine::Ref<Engine::UI::RectTransform> _handle;
    float _movementRange = 50;
    std::string m_ControlPath;
    Engine::Ref<Engine::UI::RectTransform> _parentRect;
    Engine::Ref<Engine::UI::Canvas> _canvas;
    glm::vec2 _inputVector { 0, 0 };
    bool _isTouchAccepted = false;
};

} // namespace Morvane::Template
