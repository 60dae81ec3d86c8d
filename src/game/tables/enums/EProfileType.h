#pragma once

#include "engine/reflect/Reflect.h"

#include <cstdint>

namespace Morvane::Template {

/// The kind of a profile decoration: a portrait, its frame, a title, or a text before or after the nickname.
enum class EProfileType : int32_t {
    None = 0,
    Profile = 1,
    Frame = 2,
    Title = 3,
    Prefix = 4,
    Suffix = 5,
};
ENUM_NAMES(EProfileType, None, Profile, Frame, Title, Prefix, Suffix)

} // namespace Morvane::Template
