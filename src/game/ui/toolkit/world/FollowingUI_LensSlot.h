#pragma once

#include "engine/base/Event.h"
#include "game/ui/toolkit/world/FollowingUIBase.h"
#include "game/ui/toolkit/world/IFollowingLensSlot.h"

#include <limits>
#include <string>

namespace Engine::UI {
class Button;
class Image;
class Label;
} // namespace Engine::UI

namespace Morvane::Template {

/// An upgrade slot over a unit: its level, the cost with its icon and the upgrade button.
class FollowingUI_LensSlot final : public FollowingUIBase, public IFollowingLensSlot {
public:
    FIELDS(FollowingUI_LensSlot, _focusOnlyRoot, _levelText, _upgradeButton, _buttonCostText, _costIcon)

    Engine::Event<>& OnUpgradeClicked() override { return _onUpgradeClicked; }
    void SetLevel(int level) override;
    void SetCostText(const std::string& text, bool isAffordable) override
    {
        SetAffordableText(_buttonCostText.TryGet(), text, isAffordable);
    }
    void SetButtonInteractable(bool interactable) override;
    void SetCurrencyIcon(const std::string& spriteKey) override;
    void SetFocusAreaVisible(bool visible) override { SetActiveIfSet(_focusOnlyRoot, visible); }

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void HandleClicked() { _onUpgradeClicked.Raise(); }

    Engine::Event<> _onUpgradeClicked;
    int _displayedLevel = std::numeric_limits<int>::min();
    Engine::Ref<Engine::Node> _focusOnlyRoot;
    Engine::Ref<Engine::UI::Label> _levelText;
    Engine::Ref<Engine::UI::Button> _upgradeButton;
    Engine::Ref<Engine::UI::Label> _buttonCostText;
    Engine::Ref<Engine::UI::Image> _costIcon;
    Engine::Ref<Engine::UI::RectTransform> _buttonRect;
};

} // namespace Morvane::Template
