/*
 * Forwards the confirm button's click as `OnConfirmClick` while the view is enabled, pairing
 * subscribe with unsubscribe so that enabling it again does not forward a click twice.
 */
#include "game/ui/toolkit/popup/UI_ConfirmPopupViewBase.h"

namespace Morvane::Template {

void UI_ConfirmPopupViewBase::OnEnable()
{
    if (_confirmButton)
        _confirmButton->OnClick.Subscribe(this, &UI_ConfirmPopupViewBase::HandleConfirmClick);
}

void UI_ConfirmPopupViewBase::OnDisable()
{
    if (_confirmButton)
        _confirmButton->OnClick.Unsubscribe(this, &UI_ConfirmPopupViewBase::HandleConfirmClick);
}

void UI_ConfirmPopupViewBase::HandleConfirmClick()
{
    OnConfirmClick.Raise();
}

} // namespace Morvane::Template
