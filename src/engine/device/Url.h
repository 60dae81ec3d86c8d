#pragma once

#include <string>
#include <string_view>

namespace Engine {

/// Percent-encoding of URL parts. Bytes are encoded one by one, so UTF-8 text comes out as its UTF-8 escapes.
class Url final {
public:
    /// RFC 3986 component form: letters, digits and "-._~" stay, every other byte becomes %XX (upper case).
    static std::string Escape(std::string_view text);
    /// HTML form form (application/x-www-form-urlencoded): letters, digits and "-._*" stay, a space becomes '+',
    /// every other byte %XX.
    static std::string EscapeForm(std::string_view text);
};

} // namespace Engine
