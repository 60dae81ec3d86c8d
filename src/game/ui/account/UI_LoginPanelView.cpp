/*
 * Passes clicks on the three login buttons to the view's own events and switches the panel's parts
 * on and off. It holds no login state; the controller decides what is visible and what a click
 * starts. Widgets left unassigned are skipped.
 */
#include "game/ui/account/UI_LoginPanelView.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Selectable.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_LoginPanelView);

void UI_LoginPanelView::OnEnable()
{
    if (_googleLoginButton)
        _googleLoginButton->Clicked().Subscribe(this, &UI_LoginPanelView::HandleGoogleClick);
    if (_appleLoginButton)
        _appleLoginButton->Clicked().Subscribe(this, &UI_LoginPanelView::HandleAppleClick);
    if (_guestLoginButton)
        _guestLoginButton->Clicked().Subscribe(this, &UI_LoginPanelView::HandleGuestClick);
}

// Mirrors OnEnable subscription by subscription, so turning the view off and on again does not
// make one click raise its event twice.
void UI_LoginPanelView::OnDisable()
{
    if (_googleLoginButton)
        _googleLoginButton->Clicked().Unsubscribe(this, &UI_LoginPanelView::HandleGoogleClick);
    if (_appleLoginButton)
        _appleLoginButton->Clicked().Unsubscribe(this, &UI_LoginPanelView::HandleAppleClick);
    if (_guestLoginButton)
        _guestLoginButton->Clicked().Unsubscribe(this, &UI_LoginPanelView::HandleGuestClick);
}

void UI_LoginPanelView::SetPanelVisible(bool visible)
{
    if (_panelRoot)
        _panelRoot->SetActive(visible);
}

void UI_LoginPanelView::SetAppleSectionVisible(bool visible)
{
    if (_appleSectionRoot)
        _appleSectionRoot->SetActive(visible);
}

} // namespace Morvane::Template
