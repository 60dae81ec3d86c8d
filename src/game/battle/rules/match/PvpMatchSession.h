#pragma once

#include "game/battle/rules/match/MatchFlag.h"

namespace Morvane::Template {

/// Set from PvP matchmaking until the PvP result is left, with the dungeon table's row of the PvP mode.
class PvpMatchSession final : public DungeonRowMatchFlag<PvpMatchSession> { };

} // namespace Morvane::Template
