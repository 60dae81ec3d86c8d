/*
 * Writes each byte as two hex digits, high nibble first, so the text is twice as long.
 */
#include "engine/device/Bytes.h"

namespace Engine {

std::string ToHex(ByteView bytes)
{
    static constexpr std::string_view digits = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const auto byte : bytes) {
        text.push_back(digits[byte >> 4]);
        text.push_back(digits[byte & 0x0F]);
    }
    return text;
}

} // namespace Engine
