#pragma once

#include "engine/base/Event.h"
#include "game/ui/toolkit/world/FollowingUIBase.h"
#include "game/ui/toolkit/world/IFollowingTransform.h"

#include <string>

namespace Engine::UI {
class Button;
class Image;
class Label;
} // namespace Engine::UI

namespace Morvane::Template {

/// The transform button over a unit: its cost with the currency icon, a lock mark, and an active or inactive look.
class FollowingUI_Transform final : public FollowingUIBase, public IFollowingTransform {
public:
    FIELDS(FollowingUI_Transform, _buttonActiveSprite, _buttonInactiveSprite, _focusOnlyRoot, _currencyIcon,
        _transformButton, _buttonCostText, _buttonImage, _lockObject)

    Engine::Event<>& OnTransformClicked() override { return _onTransformClicked; }
    void SetCostText(const std::string& text, bool canAfford) override
    {
        SetAffordableText(_buttonCostText.TryGet(), text, canAfford);
    }
    void SetCurrencyIcon(const std::string& spriteKey) override;
    void SetButtonInteractable(bool interactable) override;
    void SetFocusAreaVisible(bool visible) override { SetActiveIfSet(_focusOnlyRoot, visible); }
    void SetLocked(bool locked) override { SetActiveIfSet(_lockObject, locked); }

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void HandleClicked() { _onTransformClicked.Raise(); }

    Engine::Event<> _onTransformClicked;
    std::string _buttonActiveSprite;
    std::string _buttonInactiveSprite;
    Engine::Ref<Engine::Node> _focusOnlyRoot;
    Engine::Ref<Engine::UI::Image> _currencyIcon;
    Engine::Ref<Engine::UI::Button> _transformButton;
    Engine::Ref<Engine::UI::Label> _buttonCostText;
    Engine::Ref<Engine::UI::Image> _buttonImage;
    Engine::Ref<Engine::Node> _lockObject;
    Engine::Ref<Engine::UI::RectTransform> _buttonRect;
};

} // namespace Morvane::Template
