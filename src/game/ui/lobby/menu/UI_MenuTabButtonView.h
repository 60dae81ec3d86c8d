/*
 * Declares the widget side of a tab button. The owner pushes looks in through the setters and
 * tween calls and hears clicks through OnButtonClick; the view holds no tab state and does not
 * know whether it is selected or locked.
 */
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

#include <glm/vec2.hpp>
#include <optional>
#include <string>

namespace Engine {
class Node;
namespace UI {
class Button;
class Image;
class Label;
} // namespace UI
} // namespace Engine

namespace Morvane::Template {

/// One tab button's widgets: background, icon, name and lock. Every setter skips a widget that is not wired.
class UI_MenuTabButtonView final : public Engine::Component {
    FIELDS(UI_MenuTabButtonView, _button, _backgroundImage, _iconImage, _tabNameText, _lockIcon)

public:
    // Raised for each click the button reports while this component is enabled; whether the click
    // counts is left to the subscriber.
    Engine::Event<> OnButtonClick;

    void SetBackground(const std::string& sprite, const Engine::Color& color);
    void SetIcon(const std::string& sprite, const Engine::Color& color);
    void SetLockVisible(bool visible);
    void SetTextVisible(bool visible);
    void SetTextColor(const Engine::Color& color);
    void SetInteractable(bool interactable);
    void ResetTextColor();
    void PlayIconFocusTween(float targetScale, float moveOffsetY);
    void PlayTextFocusTween();
    void PlayIconReleaseTween();
    void HandleButtonClick() { OnButtonClick.Raise(); }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<Engine::UI::Button> _button;
    Engine::Ref<Engine::UI::Image> _backgroundImage;
    Engine::Ref<Engine::UI::Image> _iconImage;
    Engine::Ref<Engine::UI::Label> _tabNameText;
    Engine::Ref<Engine::Node> _lockIcon;
    // Empty until OnCreate has read the label, which tells "not recorded" from a real colour.
    std::optional<Engine::Color> _defaultTextColor;
    // The icon's anchored position at rest; while it is empty, the tweens fall back on the current
    // position.
    std::optional<glm::vec2> _iconDefaultPos;
};

} // namespace Morvane::Template
