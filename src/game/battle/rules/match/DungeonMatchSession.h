#pragma once

#include "game/battle/rules/match/MatchFlag.h"

namespace Morvane::Template {

/// Set on dungeon entry until the dungeon result is left, with the dungeon table's row being played.
class DungeonMatchSession final : public DungeonRowMatchFlag<DungeonMatchSession> { };

} // namespace Morvane::Template
