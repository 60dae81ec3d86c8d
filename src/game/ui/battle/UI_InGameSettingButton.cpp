/*
 * Turns a click on its button into a request on the popup channel to open the in-game settings,
 * listening only while the component is enabled.
 */
#include "game/ui/battle/UI_InGameSettingButton.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/ui/toolkit/button/CustomButton.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_InGameSettingButton);

void UI_InGameSettingButton::OnEnable()
{
    if (_button)
        _button->OnClick.Subscribe(this, &UI_InGameSettingButton::HandleClick);
}

void UI_InGameSettingButton::OnDisable()
{
    if (_button)
        _button->OnClick.Unsubscribe(this, &UI_InGameSettingButton::HandleClick);
}

void UI_InGameSettingButton::HandleClick()
{
    // The channel is looked up at each click and not kept, and a click without a channel does
    // nothing.
    if (const auto popups = EventHub::Instance()->GetEvent<PopupEventChannel>())
        popups->RequestPopupOpen(EPopupType::Popup_InGameSetting);
}

} // namespace Morvane::Template
