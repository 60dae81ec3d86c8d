#include "game/tables/idle/SpecData_IdleSpellSellPrice.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_IdleSpellSellPrice);

} // namespace Morvane::Template
