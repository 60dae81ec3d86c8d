/*
 * Holds a check mark's state in memory and flips it on each button click while enabled. The icon
 * follows `_isOn`, so a change to the flag has to be followed by UpdateIcon.
 */
#include "game/ui/account/notice/UI_NoticeTodayHideToggle.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/ui/toolkit/button/CustomButton.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_NoticeTodayHideToggle);

void UI_NoticeTodayHideToggle::OnEnable()
{
    if (_button)
        _button->OnClick.Subscribe(this, &UI_NoticeTodayHideToggle::HandleClick);
}

void UI_NoticeTodayHideToggle::OnDisable()
{
    if (_button)
        _button->OnClick.Unsubscribe(this, &UI_NoticeTodayHideToggle::HandleClick);
}

void UI_NoticeTodayHideToggle::Setup(bool isVisible)
{
    // Each Setup starts unchecked, so a choice made for an earlier notice does not carry over.
    _isOn = false;
    UpdateIcon();
    GetNode().SetActive(isVisible);
}

void UI_NoticeTodayHideToggle::HandleClick()
{
    _isOn = !_isOn;
    UpdateIcon();
}

void UI_NoticeTodayHideToggle::UpdateIcon()
{
    if (_checkIcon)
        _checkIcon->SetActive(_isOn);
}

} // namespace Morvane::Template
