/*
 * Turns a click into a request on the popup event channel. The button and the channel are looked
 * up once at creation, and the click handler is subscribed only while the component is enabled.
 */
#include "game/ui/toolkit/button/UI_PopupOpener.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Selectable.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/ui/toolkit/popup/ActivePopupRegistry.h"
#include "game/ui/toolkit/popup/PopupBase.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(UI_PopupOpener);

bool UI_PopupOpener::IsPopupOpen(EPopupType type)
{
    const auto& active = ActivePopupRegistry::Active();
    // The registry's entries are references that may be null, so each is tested before its type is
    // read.
    return std::any_of(active.begin(), active.end(),
        [type](const Engine::Ref<PopupBase>& popup) { return popup && popup->PopupType == type; });
}

void UI_PopupOpener::OnCreate()
{
    _button = GetNode().GetComponent<Engine::UI::Button>();
    _popupEventChannel = EventHub::Instance()->GetEvent<PopupEventChannel>();
}

void UI_PopupOpener::OnEnable()
{
    if (_button)
        _button->Clicked().Subscribe(this, &UI_PopupOpener::HandleClick);
}

void UI_PopupOpener::OnDisable()
{
    if (_button)
        _button->Clicked().Unsubscribe(this, &UI_PopupOpener::HandleClick);
}

void UI_PopupOpener::HandleClick()
{
    if (!_popupEventChannel)
        return;
    // The open check matters only with _closeIfOpened set; without it, a click on a type that is
    // already open still sends an open request.
    if (_closeIfOpened && IsPopupOpen(_popupType))
        _popupEventChannel->RequestPopupClose(_popupType);
    else
        _popupEventChannel->RequestPopupOpen(_popupType, _onOpened);
}

} // namespace Morvane::Template
