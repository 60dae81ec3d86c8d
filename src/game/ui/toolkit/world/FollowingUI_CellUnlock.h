#pragma once

#include "game/ui/toolkit/world/FollowingUIWorldButton.h"
#include "game/ui/toolkit/world/IFollowingCellUnlock.h"

#include <string>

namespace Morvane::Template {

/// The unlock button of a locked map cell, with its price (red when it cannot be paid) and chance.
class FollowingUI_CellUnlock final : public FollowingUIWorldButton, public IFollowingCellUnlock {
public:
    FIELDS(FollowingUI_CellUnlock, _unlockButton, _priceText, _chanceText)

    Engine::Event<>& OnUnlockClicked() override { return Clicked(); }
    void SetPriceText(const std::string& text, bool isAffordable) override
    {
        SetAffordableText(_priceText.TryGet(), text, isAffordable);
    }
    void SetChanceText(const std::string& text) override;

protected:
    const Engine::Ref<Engine::UI::Button>& WorldButton() const override { return _unlockButton; }

private:
    Engine::Ref<Engine::UI::Button> _unlockButton;
    Engine::Ref<Engine::UI::Label> _priceText;
    Engine::Ref<Engine::UI::Label> _chanceText;
};

} // namespace Morvane::Template
