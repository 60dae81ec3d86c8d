#pragma once

#include "engine/reflect/Reflect.h"

#include <cstdint>

namespace Morvane::Template {

/// Where a match stands, as the connection lifecycle reports it.
enum class EMatchPhase : int32_t {
    None = 0,
    Lobby = 1,
    SceneLoading = 2,
    Gameplay = 3,
    Result = 4,
};
ENUM_NAMES(EMatchPhase, None, Lobby, SceneLoading, Gameplay, Result)

} // namespace Morvane::Template
