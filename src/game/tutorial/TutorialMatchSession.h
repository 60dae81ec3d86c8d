#pragma once

#include "game/battle/rules/match/MatchFlag.h"

namespace Morvane::Template {

/// Set while the current match is the tutorial.
class TutorialMatchSession final : public MatchFlag<TutorialMatchSession> { };

} // namespace Morvane::Template
