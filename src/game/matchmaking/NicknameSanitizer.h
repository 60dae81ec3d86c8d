#pragma once

#include <optional>
#include <string>

namespace Morvane::Template {

/// Makes a nickname safe and short before it leaves the device for the other clients of a match.
class NicknameSanitizer final {
public:
    /// UTF-16 code units.
    static constexpr size_t MAX_LENGTH = 16;
    static constexpr const char* FALLBACK = "Player";

    /// Without control characters and backslashes, trimmed, at most 16 UTF-16 units; never empty. The cut never
    /// splits a character: half of a pair of UTF-16 units would be invalid text.
    static std::string Sanitize(const std::optional<std::string>& raw);
};

} // namespace Morvane::Template
