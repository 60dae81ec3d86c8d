#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

#include <glm/vec2.hpp>
#include <string>

namespace Engine {
class Node;
namespace UI {
class Image;
class Label;
} // namespace UI
} // namespace Engine

namespace Morvane::Template {

class CustomButton;
class LocalizedText;

/// One badge of the battle's buff header: a whole number, and a tooltip that explains it when tapped.
class UI_InGameGlobalBuffSlotView final : public Engine::Component {
public:
    FIELDS(UI_InGameGlobalBuffSlotView, _icon, _valueText, _button, _tooltipPanel, _descText)

    Engine::Event<Engine::Ref<UI_InGameGlobalBuffSlotView>> OnClicked;

    void SetValue(int value);
    /// The tooltip's text, with the one number its key places.
    void SetDescription(const std::string& localizationKey, int param);
    void OpenTooltip();
    void CloseTooltip();
    bool IsTooltipOpen() const;
    /// Whether a window point falls on the badge's button; false without one.
    bool IsInsideClickArea(glm::vec2 screenPoint) const;
    void HandleClick();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<Engine::UI::Image> _icon;
    Engine::Ref<Engine::UI::Label> _valueText;
    Engine::Ref<CustomButton> _button;
    Engine::Ref<Engine::Node> _tooltipPanel;
    Engine::Ref<LocalizedText> _descText;
};

} // namespace Morvane::Template
