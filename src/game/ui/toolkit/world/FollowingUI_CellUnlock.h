#pragma once

#include "engine/base/Event.h"
#include "game/ui/toolkit/world/FollowingUIBase.h"
#include "game/ui/toolkit/world/IFollowingCellUnlock.h"

#include <string>

namespace Engine::UI {
class Button;
class Image;
class Label;
} // namespace Engine::UI

namespace Morvane::Template {

/// The unlock button of a locked map cell, with its price (red when it cannot be paid) and chance.
class FollowingUI_CellUnlock final : public FollowingUIBase, public IFollowingCellUnlock {
public:
    FIELDS(FollowingUI_CellUnlock, _unlockButton, _priceText, _chanceText)

    Engine::Event<>& OnUnlockClicked() override { return _onUnlockClicked; }
    void SetPriceText(const std::string& text, bool isAffordable) override
    {
        SetAffordableText(_priceText.TryGet(), text, isAffordable);
    }
    void SetChanceText(const std::string& text) override;

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void HandleClicked() { _onUnlockClicked.Raise(); }

    Engine::Event<> _onUnlockClicked;
    Engine::Ref<Engine::UI::Button> _unlockButton;
    Engine::Ref<Engine::UI::Label> _priceText;
    Engine::Ref<Engine::UI::Label> _chanceText;
    Engine::Ref<Engine::UI::RectTransform> _buttonRect;
};

} // namespace Morvane::Template
