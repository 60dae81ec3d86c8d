/*
 * Converts Color values to eight-bit channels, packed integers and HTML text, and back. Everything
 * written out goes through ToByte, which clamps and rounds a channel; everything read in, whether
 * packed, named or hexadecimal, ends in FromRgba8. ParseHtml answers text it does not recognise
 * with an empty optional.
 */
#include "engine/base/Color.h"

#include "engine/base/AsciiCase.h"
#include "engine/base/AsciiHex.h"
#include "engine/base/Rounding.h"

#include <algorithm>
#include <fmt/format.h>

namespace Engine {

namespace {

// Clamping comes before scaling so that the product stays within 0 to 255 and the narrowing cast
// loses nothing. For example, 0.5 gives 127.5, which rounds to the even 128, and 1.7 gives 255.
uint8_t ToByte(float component)
{
    return static_cast<uint8_t>(RoundHalfEvenToInt(std::clamp(component, 0.0f, 1.0f) * 255.0f));
}

struct NamedColor {
    std::string_view name;
    uint32_t rgba;
};

// The names the markup of rich text and the content accept.
constexpr NamedColor Names[] = {
    { "red", 0xFF0000FF },
    { "cyan", 0x00FFFFFF },
    { "blue", 0x0000FFFF },
    { "darkblue", 0x0000A0FF },
    { "lightblue", 0xADD8E6FF },
    { "purple", 0x800080FF },
    { "yellow", 0xFFFF00FF },
    { "lime", 0x00FF00FF },
    { "fuchsia", 0xFF00FFFF },
    { "white", 0xFFFFFFFF },
    { "silver", 0xC0C0C0FF },
    { "grey", 0x808080FF },
    { "gray", 0x808080FF },
    { "black", 0x000000FF },
    { "orange", 0xFFA500FF },
    { "brown", 0xA52A2AFF },
    { "maroon", 0x800000FF },
    { "green", 0x008000FF },
    { "olive", 0x808000FF },
    { "navy", 0x000080FF },
    { "teal", 0x008080FF },
    { "aqua", 0x00FFFFFF },
    { "magenta", 0xFF00FFFF },
};

} // namespace

Color Color::FromPacked(uint32_t rgba)
{
    return FromRgba8(static_cast<uint8_t>(rgba >> 24), static_cast<uint8_t>(rgba >> 16),
        static_cast<uint8_t>(rgba >> 8), static_cast<uint8_t>(rgba));
}

uint32_t Color::ToPacked() const
{
    return uint32_t { ToByte(r) } << 24 | uint32_t { ToByte(g) } << 16 | uint32_t { ToByte(b) } << 8 | ToByte(a);
}

std::optional<Color> Color::ParseHtml(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    if (text.front() != '#') {
        // Without a leading # the whole text must equal one of the names; the packed value found
        // also supplies the alpha.
        for (const auto& named : Names)
            if (EqualsIgnoringCase(named.name, text))
                return FromPacked(named.rgba);
        return std::nullopt;
    }
    const auto hex = text.substr(1);
    if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8)
        return std::nullopt;
    // Alpha starts at 255, so three or six digits, which fill only the first three bytes, give an
    // opaque colour.
    uint8_t bytes[4] = { 0, 0, 0, 255 };
    const bool shortForm = hex.size() <= 4;
    const size_t count = shortForm ? hex.size() : hex.size() / 2;
    for (size_t i = 0; i < count; ++i) {
        if (shortForm) {
            const int digit = HexDigitValue(hex[i]);
            if (digit < 0)
                return std::nullopt;
            // Multiplying by 17 doubles the digit: A is 10, and 10 * 17 = 170 = 0xAA, so #FA0
            // equals #FFAA00.
            bytes[i] = static_cast<uint8_t>(digit * 17);
        } else {
            const int high = HexDigitValue(hex[2 * i]), low = HexDigitValue(hex[2 * i + 1]);
            if (high < 0 || low < 0)
                return std::nullopt;
            bytes[i] = static_cast<uint8_t>(high * 16 + low);
        }
    }
    return FromRgba8(bytes[0], bytes[1], bytes[2], bytes[3]);
}

std::string Color::ToHtmlRgb() const
{
    return fmt::format("{:02X}{:02X}{:02X}", ToByte(r), ToByte(g), ToByte(b));
}

std::string Color::ToHtmlRgba() const
{
    return fmt::format("{:02X}{:02X}{:02X}{:02X}", ToByte(r), ToByte(g), ToByte(b), ToByte(a));
}

} // namespace Engine
