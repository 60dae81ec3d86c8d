/*
 * Joins the button base to the panel's interface: the base handles clicks and presses and asks the
 * two protected overrides which button to use and when to take a press, while the setters write to
 * the bound parts.
 */
#pragma once

#include "game/ui/toolkit/world/FollowingUIWorldButton.h"
#include "game/ui/toolkit/world/IFollowingHammerMan.h"

#include <memory>
#include <string>

namespace Engine {
struct SpriteFrame;
}

namespace Morvane::Template {

class LocalizedText;

/// The hammer skill's enhancement panel: level, chance, cost with its currency, and the enhance or repair button.
class FollowingUI_HammerMan final : public FollowingUIWorldButton, public IFollowingHammerMan {
public:
    FIELDS(FollowingUI_HammerMan, _focusOnlyRoot, _levelText, _chanceText, _currencyIcon, _enhanceButton, _buttonLabel,
        _buttonCostText, _chargingLabel, _enhanceLabelKey, _repairLabelKey)

    Engine::Event<>& OnEnhanceClicked() override { return Clicked(); }
    void SetLevel(int level) override;
    void SetCostText(const std::string& text, bool isAffordable) override
    {
        SetAffordableText(_buttonCostText.TryGet(), text, isAffordable);
    }
    void SetChanceText(const std::string& text) override;
    void SetCurrencyIcon(std::shared_ptr<const Engine::SpriteFrame> sprite) override;
    void SetDestroyedState(bool destroyed) override;
    void SetButtonInteractable(bool interactable) override;
    // `TakesPresses` looks at this same node, so hiding it also stops the button from taking
    // presses from the board.
    void SetFocusAreaVisible(bool visible) override { SetActiveIfSet(_focusOnlyRoot, visible); }
    // Switches the label alone; the button stays as `SetButtonInteractable` left it.
    void SetChargingState(bool charging) override { SetActiveIfSet(_chargingLabel, charging); }

protected:
    // The base asks for this both to subscribe and to unsubscribe, so the field must name the same
    // button throughout the element's life.
    const Engine::Ref<Engine::UI::Button>& WorldButton() const override { return _enhanceButton; }
    bool TakesPresses() const override { return FocusShown(_focusOnlyRoot); }

private:
    Engine::Ref<Engine::Node> _focusOnlyRoot;
    Engine::Ref<Engine::UI::Label> _levelText;
    Engine::Ref<Engine::UI::Label> _chanceText;
    Engine::Ref<Engine::UI::Image> _currencyIcon;
    Engine::Ref<Engine::UI::Button> _enhanceButton;
    // Takes a text key rather than finished text, unlike the plain labels here.
    Engine::Ref<LocalizedText> _buttonLabel;
    Engine::Ref<Engine::UI::Label> _buttonCostText;
    Engine::Ref<Engine::Node> _chargingLabel;
    // Keys, not shown text. Until the first `SetDestroyedState` neither is applied, and the label
    // keeps the key it came with.
    std::string _enhanceLabelKey = "enhance_button";
    std::string _repairLabelKey = "repair_button";
};

} // namespace Morvane::Template
