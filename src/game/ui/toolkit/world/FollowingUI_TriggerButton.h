#pragma once

#include "game/ui/toolkit/world/FollowingUIWorldButton.h"
#include "game/ui/toolkit/world/IFollowingTriggerButton.h"

#include <string>

namespace Morvane::Template {

/// The trigger button of a manual skill over its unit, with a lock mark while it cannot be pressed.
class FollowingUI_TriggerButton final : public FollowingUIWorldButton, public IFollowingTriggerButton {
public:
    FIELDS(FollowingUI_TriggerButton, _focusOnlyRoot, _triggerButton, _lockImage)

    Engine::Event<>& OnTriggerClicked() override { return Clicked(); }
    void SetInteractable(bool interactable) override;
    void SetFocusAreaVisible(bool visible) override { SetActiveIfSet(_focusOnlyRoot, visible); }

protected:
    const Engine::Ref<Engine::UI::Button>& WorldButton() const override { return _triggerButton; }
    bool TakesPresses() const override { return FocusShown(_focusOnlyRoot); }

private:
    Engine::Ref<Engine::Node> _focusOnlyRoot;
    Engine::Ref<Engine::UI::Button> _triggerButton;
    Engine::Ref<Engine::Node> _lockImage;
};

} // namespace Morvane::Template
