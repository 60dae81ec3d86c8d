#pragma once

#include <cstdint>

namespace Engine {

/// A straight (not premultiplied) RGBA colour, each channel 0 to 1. Values outside 0..1 are kept as given and
/// clamped only where a colour is written to eight bits.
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

    friend constexpr bool operator==(const Color&, const Color&) = default;
};

constexpr Color Lerp(const Color& from, const Color& to, float t)
{
    return { from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
        from.a + (to.a - from.a) * t };
}

constexpr Color operator*(const Color& x, const Color& y)
{
    return { x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a };
}

} // namespace Engine
