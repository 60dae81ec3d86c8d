#pragma once

#include "engine/reflect/Reflect.h"

#include <cstdint>

namespace Morvane::Template {

/// What skills, menus and results tell the achievement tracker, with the value each carries: a gamble's spell grade,
/// a hammer's level, a nine-tail merge's growth stack, an evolved dragon's hero index.
enum class EAchievementEvent : int32_t {
    None = 0,
    GambleSucceeded = 1,
    GambleFailed = 2,
    ThorHammerDestroyed = 3,
    ThorHammerLevelReached = 4,
    GhostyEvolveFailed = 5,
    NineTailMerged = 6,
    DragonEvolved = 7,
    PvPFirstPlace = 8,
};
ENUM_NAMES(EAchievementEvent, None, GambleSucceeded, GambleFailed, ThorHammerDestroyed, ThorHammerLevelReached,
    GhostyEvolveFailed, NineTailMerged, DragonEvolved, PvPFirstPlace)

} // namespace Morvane::Template
