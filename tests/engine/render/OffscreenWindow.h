#pragma once

#include "engine/render/Image.h"
#include "engine/render/Window.h"

#include <cstdint>
#include <cstdlib>

namespace RenderTest {

/// A window that shows nothing and waits for no vertical blank, as every drawing test opens; 540 × 960 unless the
/// test draws at another size (1080 × 1920 makes a window pixel one canvas unit).
inline Engine::WindowOptions OffscreenWindow(int width = 540, int height = 960)
{
    return Engine::WindowOptions::Offscreen(width, height);
}

/// The pixels of a picture that show outlined text's two colours.
struct OutlinedTextPixels {
    int white = 0; // the glyphs' fill
    int plum = 0; // their outline, #241b3a
};

/// Counts them: a fill darkened or an outline fringed by a wrong alpha counts as neither.
inline OutlinedTextPixels CountOutlinedTextPixels(const Engine::Image& picture)
{
    const auto near = [](uint8_t value, int target) { return std::abs(value - target) < 12; };
    OutlinedTextPixels count;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const uint8_t* p = picture.At(x, y);
            count.white += p[0] > 240 && p[1] > 240 && p[2] > 240;
            count.plum += near(p[0], 0x24) && near(p[1], 0x1b) && near(p[2], 0x3a);
        }
    return count;
}

} // namespace RenderTest
