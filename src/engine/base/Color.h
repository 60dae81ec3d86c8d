#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// A colour with components in 0 to 1 (not clamped), with HTML text forms. 8-bit forms round each component,
/// clamped to 0 to 1, times 255 to the nearest integer (halves to even).
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;

    static constexpr Color White() { return { 1, 1, 1, 1 }; }
    static constexpr Color Black() { return { 0, 0, 0, 1 }; }
    static constexpr Color Clear() { return { 0, 0, 0, 0 }; }

    static Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);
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

    bool operator==(const Color&) const = default;
};

} // namespace Engine
