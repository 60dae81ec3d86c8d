/*
 * Deactivates its node on enabling unless the configured season is running, using a service
 * reference kept after the first fetch.
 */
#include "game/ui/toolkit/content/SpecialEventSeasonGate.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/services/events/ISpecialEventService.h"

namespace Morvane::Template {

REGISTER_COMPONENT(SpecialEventSeasonGate);

void SpecialEventSeasonGate::OnEnable()
{
    if (!_eventService)
        _eventService = GlobalServiceLocator::Instance().Get<ISpecialEventService>();
    // A missing service counts as the season not running.
    if (!_eventService || !_eventService->IsSeasonActiveNow(_seasonIndex))
        GetNode().SetActive(false);
}

} // namespace Morvane::Template
