#pragma once

#include "engine/reflect/Reflect.h"

#include <cstdint>

namespace Morvane::Template {

/// The kind of match being played; the numbers travel in reports and analytics.
enum class EMatchType : int32_t {
    Multi = 0, // online co-op
    Bot = 1, // co-op with a bot partner
    Tutorial = 2,
    Dungeon = 3,
    PvP = 4,
    BalanceTest = 5,
    Idle = 6,
};
ENUM_NAMES(EMatchType, Multi, Bot, Tutorial, Dungeon, PvP, BalanceTest, Idle)

} // namespace Morvane::Template
