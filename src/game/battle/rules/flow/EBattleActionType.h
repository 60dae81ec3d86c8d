#pragma once

#include "engine/reflect/Reflect.h"

#include <cstdint>

namespace Morvane::Template {

/// A player's action in the battle log that match reports carry and bots replay.
enum class EBattleActionType : int32_t {
    CaptainMove = 0,
    SpellSummon = 1,
    SpellMerge = 2,
    HeroMove = 3,
    HeroSummon = 4,
    Upgrade = 5,
    BountySummon = 6,
    HeroInteraction = 7,
    GameSpeed = 8,
    SpellSell = 9,
    TileUnlock = 10,
};
ENUM_NAMES(EBattleActionType, CaptainMove, SpellSummon, SpellMerge, HeroMove, HeroSummon, Upgrade, BountySummon,
    HeroInteraction, GameSpeed, SpellSell, TileUnlock)

} // namespace Morvane::Template
