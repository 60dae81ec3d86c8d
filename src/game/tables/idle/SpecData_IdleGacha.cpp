/*
 * Holds only the registration of the growth draw's pool, which adds no lookup.
 */
#include "game/tables/idle/SpecData_IdleGacha.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_IdleGacha);

} // namespace Morvane::Template
