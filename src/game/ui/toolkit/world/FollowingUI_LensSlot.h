/*
 * Joins the shared world button to the lens slot interface: WorldButton tells the base which
 * button to work with, and that button's clicks come back out as OnUpgradeClicked. The setters
 * push their values on to the referenced nodes and labels and keep no copy in this class.
 */
#pragma once

#include "game/ui/toolkit/world/FollowingUIWorldButton.h"
#include "game/ui/toolkit/world/IFollowingLensSlot.h"

#include <memory>
#include <string>

namespace Engine {
struct SpriteFrame;
}

namespace Morvane::Template {

/// An upgrade slot over a unit: its level, the cost with its icon and the upgrade button.
class FollowingUI_LensSlot final : public FollowingUIWorldButton, public IFollowingLensSlot {
public:
    FIELDS(FollowingUI_LensSlot, _focusOnlyRoot, _levelText, _upgradeButton, _buttonCostText, _costIcon)

    Engine::Event<>& OnUpgradeClicked() override { return Clicked(); }
    void SetLevel(int level) override;
    void SetCostText(const std::string& text, bool isAffordable) override
    {
        SetAffordableText(_buttonCostText.TryGet(), text, isAffordable);
    }
    void SetButtonInteractable(bool interactable) override;
    void SetCurrencyIcon(std::shared_ptr<const Engine::SpriteFrame> sprite) override;
    void SetFocusAreaVisible(bool visible) override { SetActiveIfSet(_focusOnlyRoot, visible); }

protected:
    const Engine::Ref<Engine::UI::Button>& WorldButton() const override { return _upgradeButton; }
    // The answer is read from the node that SetFocusAreaVisible switches, so the two must keep
    // using the same one.
    bool TakesPresses() const override { return FocusShown(_focusOnlyRoot); }

private:
    Engine::Ref<Engine::Node> _focusOnlyRoot;
    Engine::Ref<Engine::UI::Label> _levelText;
    Engine::Ref<Engine::UI::Button> _upgradeButton;
    Engine::Ref<Engine::UI::Label> _buttonCostText;
    Engine::Ref<Engine::UI::Image> _costIcon;
};

} // namespace Morvane::Template
