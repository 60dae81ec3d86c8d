/*
 * Turns text into an account platform type, trying the member names first and then the numeric
 * value.
 */
#include "game/backend/account/EAccountPlatformType.h"

#include "engine/base/NumberParse.h"

namespace Morvane::Template {

std::optional<EAccountPlatformType> ParseAccountPlatformType(std::string_view text, bool ignoreCase)
{
    if (auto byName = Engine::ParseEnum<EAccountPlatformType>(text, ignoreCase))
        return byName;
    const auto number = Engine::ParseNumber<int>(text);
    // The cast accepts any int, so the number must belong to a named member: "2" gives iOS, "7"
    // gives nothing.
    if (!number || !Engine::EnumName(static_cast<EAccountPlatformType>(*number)))
        return std::nullopt;
    return static_cast<EAccountPlatformType>(*number);
}

} // namespace Morvane::Template
