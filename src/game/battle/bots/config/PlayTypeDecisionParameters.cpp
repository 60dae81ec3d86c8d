/*
 * Registers the play type parameters once, outside the header that others include.
 */
#include "game/battle/bots/config/PlayTypeDecisionParameters.h"

namespace Morvane::Template {

REGISTER_BOT_PARAMETERS(PlayTypeDecisionParameters)

} // namespace Morvane::Template
