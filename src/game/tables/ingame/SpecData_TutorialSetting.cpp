/*
 * Registers the tutorial script, a settings object rather than a row table.
 */
#include "game/tables/ingame/SpecData_TutorialSetting.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_TutorialSetting);

} // namespace Morvane::Template
