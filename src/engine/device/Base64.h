#pragma once

#include "engine/device/Bytes.h"

#include <optional>

namespace Engine {

/// Standard Base64 (RFC 4648 alphabet with '+' and '/', '=' padding).
class Base64 final {
public:
    static std::string Encode(ByteView bytes);
    /// Strict: padding is required, and any other character, white space included, makes it empty.
    static std::optional<Bytes> Decode(std::string_view text);
};

} // namespace Engine
