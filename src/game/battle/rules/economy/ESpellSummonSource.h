#pragma once

#include "engine/reflect/Reflect.h"

#include <cstdint>

namespace Morvane::Template {

/// Why a spell entered a board; a byte in the summon command and event.
enum class ESpellSummonSource : uint8_t { Normal = 0, CoopFree = 1, CoopLegendaryShare = 2, BossMutate = 3 };
ENUM_NAMES(ESpellSummonSource, Normal, CoopFree, CoopLegendaryShare, BossMutate)

} // namespace Morvane::Template
