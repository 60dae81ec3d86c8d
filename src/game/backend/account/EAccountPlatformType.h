#pragma once

#include "engine/reflect/Reflect.h"

#include <optional>
#include <string_view>

namespace Morvane::Template {

/// The kind of account a player logs in with. On the wire: "GUEST", "AOS", "IOS".
enum class EAccountPlatformType {
    UNKNOWN = -1,
    GUEST = 0,
    /// A Google account on Android.
    AOS = 1,
    /// An Apple account.
    iOS = 2,
};
ENUM_NAMES(EAccountPlatformType, UNKNOWN, GUEST, AOS, iOS)

/// Reads a platform type by member name (letter case ignored unless `ignoreCase` is false) or by the number of a
/// member ("1" is `AOS`).
std::optional<EAccountPlatformType> ParseAccountPlatformType(std::string_view text, bool ignoreCase);

} // namespace Morvane::Template
