#pragma once

#include "engine/reflect/Reflect.h"

#include <cstdint>

namespace Morvane::Template {

/// A spell's element: one line of the spell board each.
enum class ESpellElement : int32_t {
    None = 0,
    Fire = 1,
    Water = 2,
    Lightning = 3,
};
ENUM_NAMES(ESpellElement, None, Fire, Water, Lightning)

} // namespace Morvane::Template
