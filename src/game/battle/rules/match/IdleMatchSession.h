#pragma once

#include "game/battle/rules/match/MatchFlag.h"

namespace Morvane::Template {

/// Set on idle entry until the lobby clears it.
class IdleMatchSession final : public MatchFlag<IdleMatchSession> { };

} // namespace Morvane::Template
