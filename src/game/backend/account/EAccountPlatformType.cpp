#include "game/backend/account/EAccountPlatformType.h"

#include <charconv>

namespace Morvane::Template {

std::optional<EAccountPlatformType> ParseAccountPlatformType(std::string_view text, bool ignoreCase)
{
    if (auto byName = Engine::ParseEnum<EAccountPlatformType>(text, ignoreCase))
        return byName;
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    if (!Engine::EnumName(static_cast<EAccountPlatformType>(number)))
        return std::nullopt;
    return static_cast<EAccountPlatformType>(number);
}

} // namespace Morvane::Template
