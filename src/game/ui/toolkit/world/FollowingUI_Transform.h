/*
 * Joins the shared world button to the transform interface and hands out its clicks as
 * OnTransformClicked. The focus part, the lock mark and the button state are separate switches:
 * SetLocked only shows or hides the mark, so a caller that also wants the button disabled has to
 * call SetButtonInteractable.
 */
#pragma once

#include "game/ui/toolkit/world/FollowingUIWorldButton.h"
#include "game/ui/toolkit/world/IFollowingTransform.h"

#include <memory>
#include <string>

namespace Engine {
struct SpriteFrame;
}

namespace Morvane::Template {

/// The transform button over a unit: its cost with the currency icon, a lock mark, and an active or inactive look.
class FollowingUI_Transform final : public FollowingUIWorldButton, public IFollowingTransform {
public:
    FIELDS(FollowingUI_Transform, _buttonActiveSprite, _buttonInactiveSprite, _focusOnlyRoot, _currencyIcon,
        _transformButton, _buttonCostText, _buttonImage, _lockObject)

    Engine::Event<>& OnTransformClicked() override { return Clicked(); }
    void SetCostText(const std::string& text, bool canAfford) override
    {
        SetAffordableText(_buttonCostText.TryGet(), text, canAfford);
    }
    void SetCurrencyIcon(std::shared_ptr<const Engine::SpriteFrame> sprite) override;
    void SetButtonInteractable(bool interactable) override;
    void SetFocusAreaVisible(bool visible) override { SetActiveIfSet(_focusOnlyRoot, visible); }
    void SetLocked(bool locked) override { SetActiveIfSet(_lockObject, locked); }

protected:
    const Engine::Ref<Engine::UI::Button>& WorldButton() const override { return _transformButton; }
    // Depends on the node that SetFocusAreaVisible switches.
    bool TakesPresses() const override { return FocusShown(_focusOnlyRoot); }

private:
    // Used as a pair by SetButtonInteractable: if either is empty, the button's image stays as it
    // is.
    std::string _buttonActiveSprite;
    std::string _buttonInactiveSprite;
    Engine::Ref<Engine::Node> _focusOnlyRoot;
    Engine::Ref<Engine::UI::Image> _currencyIcon;
    Engine::Ref<Engine::UI::Button> _transformButton;
    Engine::Ref<Engine::UI::Label> _buttonCostText;
    // Optional: without it SetButtonInteractable looks for an image on the button's node.
    Engine::Ref<Engine::UI::Image> _buttonImage;
    Engine::Ref<Engine::Node> _lockObject;
};

} // namespace Morvane::Template
