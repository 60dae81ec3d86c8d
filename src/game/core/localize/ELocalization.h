#pragma once

#include "engine/reflect/Reflect.h"

#include <cstdint>

namespace Morvane::Template {

/// The languages the game's texts can be shown in. `None` means no language was chosen yet.
enum class ELocalization : int32_t { None = 0, Kr, En, Ja, Cn, Tw, Vi, Th, Id, De, Fr, Es, Pt };
ENUM_NAMES(ELocalization, None, Kr, En, Ja, Cn, Tw, Vi, Th, Id, De, Fr, Es, Pt)

} // namespace Morvane::Template
