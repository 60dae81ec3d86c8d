#pragma once

#include "engine/reflect/Reflect.h"

#include <cstdint>

namespace Morvane::Template {

/// A spell's grade; merging three spells of one grade yields the next.
enum class ESpellGrade : int32_t {
    None = 0,
    Common = 1,
    UnCommon = 2,
    Rare = 3,
    Epic = 4,
    Legendary = 5,
    Mythic = 6,
};
ENUM_NAMES(ESpellGrade, None, Common, UnCommon, Rare, Epic, Legendary, Mythic)

} // namespace Morvane::Template
