#pragma once

#include "engine/reflect/Reflect.h"

namespace Morvane::Template {

/// What a multiplied match entry consumed, kept with its entry fee so that a refund gives it back.
enum class EEnergyMultiplyUseKind { None = 0, DailyCount = 1, AdUnlock = 2 };
ENUM_NAMES(EEnergyMultiplyUseKind, None, DailyCount, AdUnlock)

} // namespace Morvane::Template
