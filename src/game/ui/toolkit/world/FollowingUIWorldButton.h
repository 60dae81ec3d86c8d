#pragma once

#include "engine/base/Event.h"
#include "game/ui/toolkit/world/FollowingUIBase.h"

namespace Engine::UI {
class Button;
class Image;
class Label;
} // namespace Engine::UI

namespace Morvane::Template {

/// The base of world elements built around one button: a press raises `Clicked`, and while the button can be
/// pressed (for kinds with a focus-only part, while that part shows, and never while it is hidden with its target) a
/// press inside it is taken from the board.
class FollowingUIWorldButton : public FollowingUIBase {
protected:
    FollowingUIWorldButton() = default;

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    /// The kind's button field; it may be unbound.
    virtual const Engine::Ref<Engine::UI::Button>& WorldButton() const = 0;
    /// Whether a press inside the button is taken this frame.
    virtual bool TakesPresses() const { return true; }

    Engine::Event<>& Clicked() { return _onClicked; }
    void SetWorldButtonInteractable(bool interactable);
    /// Shows "+level", touching the label only when the level changed.
    void ShowLevel(const Engine::Ref<Engine::UI::Label>& label, int level);

private:
    void HandleClicked() { _onClicked.Raise(); }

    Engine::Event<> _onClicked;
    Engine::Ref<Engine::UI::RectTransform> _buttonRect;
    int _displayedLevel = 0;
    bool _hasDisplayedLevel = false;
};

} // namespace Morvane::Template
