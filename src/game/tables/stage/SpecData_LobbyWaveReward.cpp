/*
 * Registers the lobby reward table, keyed by LobbyRewardIdx or wave and difficulty.
 */
#include "game/tables/stage/SpecData_LobbyWaveReward.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_LobbyWaveReward);

} // namespace Morvane::Template
