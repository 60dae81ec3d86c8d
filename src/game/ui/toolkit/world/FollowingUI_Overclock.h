#pragma once

#include "engine/base/Event.h"
#include "game/ui/toolkit/world/FollowingUIBase.h"
#include "game/ui/toolkit/world/IOverclockUI.h"

#include <string>

namespace Engine::UI {
class Button;
class Image;
class Label;
} // namespace Engine::UI

namespace Morvane::Template {

/// The overclock button over a unit, with its chance.
class FollowingUI_Overclock final : public FollowingUIBase, public IOverclockUI {
public:
    FIELDS(FollowingUI_Overclock, _focusOnlyRoot, _overclockButton, _chanceText)

    Engine::Event<>& OnOverclockClicked() override { return _onOverclockClicked; }
    void SetChanceText(const std::string& text) override;
    void SetButtonInteractable(bool interactable) override;
    void SetFocusAreaVisible(bool visible) override { SetActiveIfSet(_focusOnlyRoot, visible); }

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void HandleClicked() { _onOverclockClicked.Raise(); }

    Engine::Event<> _onOverclockClicked;
    Engine::Ref<Engine::Node> _focusOnlyRoot;
    Engine::Ref<Engine::UI::Button> _overclockButton;
    Engine::Ref<Engine::UI::Label> _chanceText;
    Engine::Ref<Engine::UI::RectTransform> _buttonRect;
};

} // namespace Morvane::Template
