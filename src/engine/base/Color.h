#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// A straight (not premultiplied) RGBA colour, each channel 0 to 1, white by default, with HTML text forms. Values
/// outside 0..1 are kept as given and clamped only where a colour is written to eight bits: each channel times 255,
/// rounded to the nearest integer (halves to even).
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Color White() { return { 1, 1, 1, 1 }; }
    static constexpr Color Black() { return { 0, 0, 0, 1 }; }
    static constexpr Color Clear() { return { 0, 0, 0, 0 }; }

    /// From eight-bit channels, as in #RRGGBBAA.
    static constexpr Color FromRgba8(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255)
    {
        return { r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f };
    }
    /// From 0xRRGGBB (opaque).
    static constexpr Color FromHex(uint32_t rgb)
    {
        return FromRgba8(uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb));
    }
    constexpr Color WithAlpha(float alpha) const { return { r, g, b, alpha }; }

    /// From 0xRRGGBBAA.
    static Color FromPacked(uint32_t rgba);
    /// 0xRRGGBBAA.
    uint32_t ToPacked() const;

    /// "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (letter case ignored) or a colour name such as "red", "orange",
    /// "grey"; nothing for anything else.
    static std::optional<Color> ParseHtml(std::string_view text);
    /// "RRGGBB", upper case, no '#'.
    std::string ToHtmlRgb() const;
    /// "RRGGBBAA", upper case, no '#'.
    std::string ToHtmlRgba() const;

    friend constexpr bool operator==(const Color&, const Color&) = default;
};

} // namespace Engine
