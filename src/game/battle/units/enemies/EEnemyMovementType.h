#pragma once

#include "engine/reflect/Reflect.h"

#include <cstdint>

namespace Morvane::Template {

/// How the simulation walks an enemy; set in its template and sent to the simulation when it is not the default.
enum class EEnemyMovementType : int32_t {
    Waypoint = 0,
    DirectToGoal = 1,
    DirectFromEndOffset = 2,
};
ENUM_NAMES(EEnemyMovementType, Waypoint, DirectToGoal, DirectFromEndOffset)

} // namespace Morvane::Template
