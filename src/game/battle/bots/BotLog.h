#pragma once

#include <string_view>

namespace Morvane::Template {

/// The bots' logging front. Bots log nothing: a bot acts several times a second, and its reasons are shown by the
/// debug inspector instead.
class BotLog final {
public:
    static constexpr std::string_view Prefix = "[BotLog]";
    static inline bool Enabled = true;

    static void Action(std::string_view, std::string_view) { }
    static void Info(std::string_view) { }
    static void Warning(std::string_view) { }
    static void Error(std::string_view) { }
};

} // namespace Morvane::Template
