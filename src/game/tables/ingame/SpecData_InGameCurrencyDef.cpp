/*
 * Registers the in-battle currency table; its lookups live inline in the header.
 */
#include "game/tables/ingame/SpecData_InGameCurrencyDef.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_InGameCurrencyDef);

} // namespace Morvane::Template
