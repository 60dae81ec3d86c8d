/*
 * Ties the shared world button to the overclock interface: the base asks for the button through
 * WorldButton, and its Clicked event is handed out as OnOverclockClicked.
 */
#pragma once

#include "game/ui/toolkit/world/FollowingUIWorldButton.h"
#include "game/ui/toolkit/world/IOverclockUI.h"

#include <string>

namespace Morvane::Template {

/// The overclock button over a unit, with its chance.
class FollowingUI_Overclock final : public FollowingUIWorldButton, public IOverclockUI {
public:
    FIELDS(FollowingUI_Overclock, _focusOnlyRoot, _overclockButton, _chanceText)

    Engine::Event<>& OnOverclockClicked() override { return Clicked(); }
    void SetChanceText(const std::string& text) override;
    void SetButtonInteractable(bool interactable) override;
    void SetFocusAreaVisible(bool visible) override { SetActiveIfSet(_focusOnlyRoot, visible); }

protected:
    const Engine::Ref<Engine::UI::Button>& WorldButton() const override { return _overclockButton; }
    // Worked out anew on each call from the node that SetFocusAreaVisible switches, so no flag has
    // to be kept in step.
    bool TakesPresses() const override { return FocusShown(_focusOnlyRoot); }

private:
    Engine::Ref<Engine::Node> _focusOnlyRoot;
    Engine::Ref<Engine::UI::Button> _overclockButton;
    Engine::Ref<Engine::UI::Label> _chanceText;
};

} // namespace Morvane::Template
