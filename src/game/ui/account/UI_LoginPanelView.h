/*
 * Declares the widget side of the login panel, which turns button clicks into events so that a
 * listener needs no access to the buttons themselves.
 */
#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace Engine {
class Node;
namespace UI {
class Button;
}
} // namespace Engine

namespace Morvane::Template {

/// The manual sign-in panel's widgets: Google, Apple and guest buttons.
class UI_LoginPanelView final : public Engine::Component {
    FIELDS(UI_LoginPanelView, _panelRoot, _googleLoginButton, _appleLoginButton, _guestLoginButton, _appleSectionRoot)

public:
    // Raised only from the handlers below, which are subscribed to the buttons while the view is
    // enabled. Listeners have to unsubscribe themselves, as the controller does in its OnDisable.
    Engine::Event<> OnGoogleLoginClick;
    Engine::Event<> OnAppleLoginClick;
    Engine::Event<> OnGuestLoginClick;

    void SetPanelVisible(bool visible);
    void SetAppleSectionVisible(bool visible);

    void HandleGoogleClick() { OnGoogleLoginClick.Raise(); }
    void HandleAppleClick() { OnAppleLoginClick.Raise(); }
    void HandleGuestClick() { OnGuestLoginClick.Raise(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Assigned through the reflected fields; the view's code checks each for null before use.
    Engine::Ref<Engine::Node> _panelRoot;
    Engine::Ref<Engine::UI::Button> _googleLoginButton;
    Engine::Ref<Engine::UI::Button> _appleLoginButton;
    Engine::Ref<Engine::UI::Button> _guestLoginButton;
    Engine::Ref<Engine::Node> _appleSectionRoot;
};

} // namespace Morvane::Template
