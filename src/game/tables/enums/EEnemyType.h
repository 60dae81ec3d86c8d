#pragma once

#include "engine/reflect/Reflect.h"

#include <cstdint>

namespace Morvane::Template {

/// Normal enemies and bosses.
enum class EEnemyType : int32_t {
    None = 0,
    Normal = 1,
    Boss = 2,
};
ENUM_NAMES(EEnemyType, None, Normal, Boss)

} // namespace Morvane::Template
