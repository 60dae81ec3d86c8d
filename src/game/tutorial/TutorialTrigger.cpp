/*
 * Links a scene object to the tutorial channel by key: it registers while enabled and sends the
 * key as a condition when fired. The channel is fetched in OnCreate, and without it registering
 * and firing do nothing.
 */
#include "game/tutorial/TutorialTrigger.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Selectable.h"
#include "game/core/events/EventHub.h"
#include "game/tutorial/TutorialEventChannel.h"

namespace Morvane::Template {

REGISTER_COMPONENT(TutorialTrigger);

Engine::Ref<TutorialTrigger> TutorialTrigger::Self()
{
    return Engine::Ref<TutorialTrigger>(this);
}

void TutorialTrigger::OnCreate()
{
    _eventChannel = EventHub::Instance()->GetEvent<TutorialEventChannel>();
    if (_triggerMode != TutorialTriggerMode::ButtonClick)
        return;
    // This subscription lasts until OnDestroy; disabling the component drops only the channel
    // registration.
    _button = GetComponent<Engine::UI::Button>();
    if (_button)
        _button->Clicked().Subscribe(this, &TutorialTrigger::Fire);
}

void TutorialTrigger::OnEnable()
{
    // Registered before firing, so whatever reacts to the notification can already find this
    // trigger under its key.
    if (_eventChannel)
        _eventChannel->RegisterTrigger(_triggerKey, Self());
    if (_triggerMode == TutorialTriggerMode::OnActive)
        Fire();
}

void TutorialTrigger::OnDisable()
{
    if (_eventChannel)
        _eventChannel->UnregisterTrigger(_triggerKey, Self());
}

void TutorialTrigger::OnDestroy()
{
    if (_button)
        _button->Clicked().Unsubscribe(this, &TutorialTrigger::Fire);
}

void TutorialTrigger::Fire()
{
    if (_eventChannel)
        _eventChannel->NotifyCondition(_triggerKey);
}

void TutorialTrigger::SetKey(const std::string& newKey)
{
    if (newKey == _triggerKey)
        return;
    // A disabled trigger just stores the key, and OnEnable registers it later. A live one must
    // leave the old key before it is overwritten.
    const bool live = IsActiveAndEnabled();
    if (live && _eventChannel && !_triggerKey.empty())
        _eventChannel->UnregisterTrigger(_triggerKey, Self());
    _triggerKey = newKey;
    if (live && _eventChannel)
        _eventChannel->RegisterTrigger(_triggerKey, Self());
}

} // namespace Morvane::Template
