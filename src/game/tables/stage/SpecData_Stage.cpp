/*
 * Registers the stage table that supplies map, lives and handicaps per difficulty.
 */
#include "game/tables/stage/SpecData_Stage.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_Stage);

} // namespace Morvane::Template
