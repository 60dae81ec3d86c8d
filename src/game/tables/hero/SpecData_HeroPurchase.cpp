/*
 * Registers the hero price table; its default-price fallback is in the header.
 */
#include "game/tables/hero/SpecData_HeroPurchase.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_HeroPurchase);

} // namespace Morvane::Template
