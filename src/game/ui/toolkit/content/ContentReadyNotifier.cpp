/*
 * Reports the page's enabled state to the content event channel: ready on enabling, not ready on
 * disabling. The channel is fetched once on creation, and both reports are skipped if there is
 * none.
 */
#include "game/ui/toolkit/content/ContentReadyNotifier.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/core/channels/ContentEventChannel.h"
#include "game/core/events/EventHub.h"

namespace Morvane::Template {

REGISTER_COMPONENT(ContentReadyNotifier);

void ContentReadyNotifier::OnCreate()
{
    _contentEventChannel = EventHub::Instance()->GetEvent<ContentEventChannel>();
}

void ContentReadyNotifier::OnEnable()
{
    if (_contentEventChannel)
        _contentEventChannel->Ready();
}

void ContentReadyNotifier::OnDisable()
{
    if (_contentEventChannel)
        _contentEventChannel->NotReady();
}

} // namespace Morvane::Template
