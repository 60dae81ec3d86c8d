/*
 * Registers the component; its behaviour comes from the template base, which needs the service and
 * row types included here.
 */
#include "game/ui/toolkit/content/ContentSeasonSkinIconBinder.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/services/events/ISeasonSkinEventService.h"
#include "game/tables/event/SpecData_EventSeasonSkinSchedule.h"

namespace Morvane::Template {

REGISTER_COMPONENT(ContentSeasonSkinIconBinder);

} // namespace Morvane::Template
