#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <limits>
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

/// The battle speed button: the speed as an icon and a number, and a countdown over it while switching is blocked.
/// Any speed above 1 is shown as 2.0.
class UI_InGameSpeedButtonView final : public Engine::Component {
public:
    FIELDS(UI_InGameSpeedButtonView, _speedButton, _speedIcon, _speedText, _cooldownOverlay, _cooldownFillImage,
        _cooldownText, _normalSpeedIcon, _fastSpeedIcon)

    static constexpr float FastDisplaySpeed = 2.0f;

    Engine::Ref<Engine::UI::Button> SpeedButton() const { return _speedButton; }
    void SetSpeedDisplay(float speed);
    void SetCooldownActive(bool active);
    /// The fill every call; the text only when the tenths of a second (halves to even) change.
    void UpdateCooldown(float remainRatio, float remainSeconds);

private:
    Engine::Ref<Engine::UI::Button> _speedButton;
    Engine::Ref<Engine::UI::Image> _speedIcon;
    Engine::Ref<Engine::UI::Label> _speedText;
    Engine::Ref<Engine::Node> _cooldownOverlay;
    Engine::Ref<Engine::UI::Image> _cooldownFillImage;
    Engine::Ref<Engine::UI::Label> _cooldownText;
    std::string _normalSpeedIcon;
    std::string _fastSpeedIcon;
    int32_t _lastCooldownTenth = std::numeric_limits<int32_t>::min();
};

} // namespace Morvane::Template
