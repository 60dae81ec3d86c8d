/*
 * Gives a menu tab's three states and their names for reflection.
 */
#pragma once

#include "engine/reflect/Reflect.h"

namespace Morvane::Template {

enum class EMenuTabState { Normal = 0, Selected = 1, Locked = 2 };
ENUM_NAMES(EMenuTabState, Normal, Selected, Locked)

} // namespace Morvane::Template
