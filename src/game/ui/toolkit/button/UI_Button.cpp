/*
 * Finds the button at creation and keeps OnClick subscribed from enable to disable, doing nothing
 * when the node has no button. A subclass overriding OnCreate must call this one, or _button stays
 * null.
 */
#include "game/ui/toolkit/button/UI_Button.h"

#include "engine/scene/Node.h"
#include "engine/ui/Selectable.h"

namespace Morvane::Template {

void UI_Button::OnCreate()
{
    _button = GetNode().GetComponent<Engine::UI::Button>();
}

void UI_Button::OnEnable()
{
    RegisterEvent();
}

void UI_Button::OnDisable()
{
    UnRegisterEvent();
}

void UI_Button::RegisterEvent()
{
    if (_button)
        _button->Clicked().Subscribe(this, &UI_Button::OnClick);
}

void UI_Button::UnRegisterEvent()
{
    if (_button)
        _button->Clicked().Unsubscribe(this, &UI_Button::OnClick);
}

} // namespace Morvane::Template
