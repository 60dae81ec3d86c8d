#include "game/tables/event/SpecData_SpecialEventMinigamePumpkinBreaker.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_SpecialEventMinigamePumpkinBreaker);

} // namespace Morvane::Template
