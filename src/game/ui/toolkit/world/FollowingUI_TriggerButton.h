#pragma once

#include "engine/base/Event.h"
#include "game/ui/toolkit/world/FollowingUIBase.h"
#include "game/ui/toolkit/world/IFollowingTriggerButton.h"

#include <string>

namespace Engine::UI {
class Button;
class Image;
class Label;
} // namespace Engine::UI

namespace Morvane::Template {

/// The trigger button of a manual skill over its unit, with a lock mark while it cannot be pressed.
class FollowingUI_TriggerButton final : public FollowingUIBase, public IFollowingTriggerButton {
public:
    FIELDS(FollowingUI_TriggerButton, _focusOnlyRoot, _triggerButton, _lockImage)

    Engine::Event<>& OnTriggerClicked() override { return _onTriggerClicked; }
    void SetInteractable(bool interactable) override;
    void SetFocusAreaVisible(bool visible) override { SetActiveIfSet(_focusOnlyRoot, visible); }

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void HandleClicked() { _onTriggerClicked.Raise(); }

    Engine::Event<> _onTriggerClicked;
    Engine::Ref<Engine::Node> _focusOnlyRoot;
    Engine::Ref<Engine::UI::Button> _triggerButton;
    Engine::Ref<Engine::Node> _lockImage;
    Engine::Ref<Engine::UI::RectTransform> _buttonRect;
};

} // namespace Morvane::Template
