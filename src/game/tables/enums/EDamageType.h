#pragma once

#include "engine/reflect/Reflect.h"

#include <cstdint>

namespace Morvane::Template {

/// The kind of damage a hit does.
enum class EDamageType : int32_t {
    None = 0,
    Physical = 1,
    Magical = 2,
};
ENUM_NAMES(EDamageType, None, Physical, Magical)

} // namespace Morvane::Template
