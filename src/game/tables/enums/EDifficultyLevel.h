#pragma once

#include "engine/reflect/Reflect.h"

#include <cstdint>

namespace Morvane::Template {

/// The co-op difficulty that keys the stage, wave, bounty, wave-reward and ranking tables.
enum class EDifficultyLevel : int32_t {
    None = 0,
    Tutorial = 1,
    Normal = 2,
    Hard = 3,
    Hell = 4,
};
ENUM_NAMES(EDifficultyLevel, None, Tutorial, Normal, Hard, Hell)

} // namespace Morvane::Template
