#pragma once

#include "engine/reflect/Reflect.h"

#include <cstdint>

namespace Morvane::Template {

/// Why a match ended; the numbers travel in reports and the pending-result journal.
enum class EGameEndReason : int32_t {
    None = 0,
    Victory = 1,
    GameConditionLost = 2,
    ReconnectTimeout = 3,
    BackgroundExceeded = 4,
    ChecksumError = 5,
    OpponentLeft = 6,
    MatchFailed = 7,
    RuntimeConfigBuildFailed = 8,
    AppForceKill = 9,
};
ENUM_NAMES(EGameEndReason, None, Victory, GameConditionLost, ReconnectTimeout, BackgroundExceeded, ChecksumError,
    OpponentLeft, MatchFailed, RuntimeConfigBuildFailed, AppForceKill)

} // namespace Morvane::Template
