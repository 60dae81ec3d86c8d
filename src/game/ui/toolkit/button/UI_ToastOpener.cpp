/*
 * Sends a toast request with the configured type and key on each click of the node's CustomButton.
 * The channel is fetched at creation, and the subscription lasts from enable to disable.
 */
#include "game/ui/toolkit/button/UI_ToastOpener.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/ui/toolkit/button/CustomButton.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_ToastOpener);

void UI_ToastOpener::OnCreate()
{
    _button = GetNode().GetComponent<CustomButton>();
    _toastEventChannel = EventHub::Instance()->GetEvent<ToastEventChannel>();
}

void UI_ToastOpener::OnEnable()
{
    if (_button)
        _button->OnClick.Subscribe(this, &UI_ToastOpener::HandleClick);
}

void UI_ToastOpener::OnDisable()
{
    if (_button)
        _button->OnClick.Unsubscribe(this, &UI_ToastOpener::HandleClick);
}

void UI_ToastOpener::HandleClick()
{
    // Without a channel or with the type None the click is dropped; an empty key is not filtered
    // and is passed on as it is.
    if (!_toastEventChannel || _toastType == EToastType::None)
        return;
    _toastEventChannel->RequestToastOpen(_toastType, _toastKey, {});
}

} // namespace Morvane::Template
