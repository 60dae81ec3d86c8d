/*
 * Registers the item table, which is looked up by ItemIdx.
 */
#include "game/tables/reward/SpecData_ItemDef.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_ItemDef);

} // namespace Morvane::Template
