#pragma once

#include "engine/reflect/Reflect.h"

#include <cstdint>

namespace Morvane::Template {

/// The in-battle resources a spend reserves; a byte in commands and events.
enum class EResourceKind : uint8_t { Coin = 0, MagicStone = 1 };
ENUM_NAMES(EResourceKind, Coin, MagicStone)

} // namespace Morvane::Template
