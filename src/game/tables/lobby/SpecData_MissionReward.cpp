/*
 * Registers the mission-point milestones; the header filters and sorts them by track.
 */
#include "game/tables/lobby/SpecData_MissionReward.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_MissionReward);

} // namespace Morvane::Template
