#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// An owned run of bytes: keys, cipher texts, digests, downloads.
using Bytes = std::vector<std::uint8_t>;
/// A borrowed run of bytes. Unsafe to keep past the buffer it views.
using ByteView = std::span<const std::uint8_t>;

/// The bytes of a text, as they stand (UTF-8 stays UTF-8).
inline ByteView AsBytes(std::string_view text)
{
    return { reinterpret_cast<const std::uint8_t*>(text.data()), text.size() };
}

inline Bytes ToBytes(std::string_view text)
{
    const auto view = AsBytes(text);
    return { view.begin(), view.end() };
}

/// The bytes as text, unchecked: invalid UTF-8 passes through unchanged.
inline std::string ToText(ByteView bytes)
{
    return { reinterpret_cast<const char*>(bytes.data()), bytes.size() };
}

/// Lowercase hexadecimal, high nibble first.
std::string ToHex(ByteView bytes);

} // namespace Engine
