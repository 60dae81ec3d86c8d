/*
 * Makes, reads and writes 128-bit identifiers held as 16 bytes. Parsing takes 32 hex digits, bare
 * or hyphenated as 8-4-4-4-12, and both text forms are built from the same digits, so either
 * parses back to an equal value.
 */
#include "engine/device/Guid.h"

#include "engine/base/AsciiHex.h"
#include "engine/device/Bytes.h"
#include "engine/device/SecureRandom.h"

namespace Engine {
namespace {

bool IsHyphenPosition(std::size_t i)
{
    return i == 8 || i == 13 || i == 18 || i == 23;
}

} // namespace

Guid Guid::New()
{
    std::array<std::uint8_t, Size> bytes {};
    SecureRandom::Fill(bytes);
    // The masks keep the remaining random bits: 0xE7 becomes 0x47 here and would become 0xA7 in
    // byte 8.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
    return Guid(bytes);
}

std::optional<Guid> Guid::Parse(std::string_view text)
{
    const bool hyphenated = text.size() == 36;
    if (!hyphenated && text.size() != 32)
        return std::nullopt;
    std::array<std::uint8_t, Size> bytes {};
    std::size_t nibble = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (hyphenated && IsHyphenPosition(i)) {
            if (text[i] != '-')
                return std::nullopt;
            continue;
        }
        const int value = HexDigitValue(text[i]);
        if (value < 0)
            return std::nullopt;
        // The first digit of a pair fills the high half: "a7" gives 0xA0, then 0xA7. Hyphens don't
        // advance `nibble`, so the index ends at 15.
        bytes[nibble / 2] = static_cast<std::uint8_t>(bytes[nibble / 2] | (nibble % 2 == 0 ? value << 4 : value));
        ++nibble;
    }
    return Guid(bytes);
}

std::string Guid::ToCompactString() const
{
    return ToHex(_bytes);
}

std::string Guid::ToString() const
{
    const auto hex = ToCompactString();
    return hex.substr(0, 8) + '-' + hex.substr(8, 4) + '-' + hex.substr(12, 4) + '-' + hex.substr(16, 4) + '-'
        + hex.substr(20);
}

} // namespace Engine
