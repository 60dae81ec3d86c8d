/*
 * Registers DailyTimeController as a component and adds no logic.
 */
#include "game/core/util/DailyTimeController.h"

#include "engine/scene/ComponentRegistry.h"

namespace Morvane::Template {

REGISTER_COMPONENT(DailyTimeController);

} // namespace Morvane::Template
