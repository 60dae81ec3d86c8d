/*
 * Names three bot difficulty levels with fixed values for reflection.
 */
#pragma once

#include "engine/reflect/Reflect.h"

namespace Morvane::Template {

enum class BotDifficulty { Easy = 0, Normal = 1, Hard = 2 };
ENUM_NAMES(BotDifficulty, Easy, Normal, Hard)

} // namespace Morvane::Template
