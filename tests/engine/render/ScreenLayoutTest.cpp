/*
 * Checks the arithmetic that fits a portrait canvas into a window of any shape, and the parsing of
 * window sizes written as text. A table gives whole layouts for windows inside and outside the
 * held range of shapes, then one barred layout is used to convert a point to pixels and back. None
 * of it opens a window.
 */
#include "engine/render/ScreenLayout.h"

#include "engine/render/Window.h"

#include <gtest/gtest.h>

namespace {

using Engine::ScreenLayout;

struct LayoutCase {
    int width, height;
    int viewportX, viewportY, viewportWidth, viewportHeight;
    float scale, canvasWidth, canvasHeight;
};

TEST(ScreenLayout, HoldsThePortraitCanvasAndBarsOutsideItsRange)
{
    // For 1920 × 1080 the widest shape, 3:4, gives 1080 × 3 / 4 = 810 pixels of width, leaving
    // (1920 - 810) / 2 = 555 on each side. The scale is 1080 / 1920 = 0.5625 and the canvas 810 /
    // 0.5625 = 1440 units wide.
    const LayoutCase cases[] = {
        { 1080, 1920, 0, 0, 1080, 1920, 1.0f, 1080, 1920 }, // the reference
        { 540, 960, 0, 0, 540, 960, 0.5f, 1080, 1920 },
        { 1440, 1920, 0, 0, 1440, 1920, 1.0f, 1440, 1920 }, // 3:4, the widest held: wider canvas
        { 1080, 2520, 0, 0, 1080, 2520, 1.0f, 1080, 2520 }, // 9:21, the narrowest held: taller canvas
        { 1920, 1080, 555, 0, 810, 1080, 0.5625f, 1440, 1920 }, // landscape: bars on the sides
        { 900, 3000, 0, 450, 900, 2100, 900.0f / 1080, 1080, 2520 }, // narrower than 9:21: bars above and below
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        const auto layout = ScreenLayout::ForWindow(c.width, c.height);
        EXPECT_EQ(layout.viewportX, c.viewportX);
        EXPECT_EQ(layout.viewportY, c.viewportY);
        EXPECT_EQ(layout.viewportWidth, c.viewportWidth);
        EXPECT_EQ(layout.viewportHeight, c.viewportHeight);
        EXPECT_FLOAT_EQ(layout.scale, c.scale);
        EXPECT_NEAR(layout.canvasSize.x, c.canvasWidth, 0.01f);
        EXPECT_NEAR(layout.canvasSize.y, c.canvasHeight, 0.01f);
        // The canvas may grow past the reference on one axis but must not shrink below it on
        // either, so content laid out for the reference size fits. The slack is for float
        // rounding.
        EXPECT_GE(layout.canvasSize.x, ScreenLayout::ReferenceWidth - 0.01f);
        EXPECT_GE(layout.canvasSize.y, ScreenLayout::ReferenceHeight - 0.01f);
        EXPECT_EQ(layout.HasBars(), c.viewportWidth != c.width || c.viewportHeight != c.height);
    }
}

TEST(ScreenLayout, ConvertsBetweenPixelsAndCanvas)
{
    // This window has side bars, so x carries the 555 pixel offset and y none: (100, 200) becomes
    // (611.25, 112.5).
    const auto layout = ScreenLayout::ForWindow(1920, 1080);
    const glm::vec2 canvas { 100, 200 };
    const glm::vec2 pixel = layout.CanvasToPixel(canvas);
    EXPECT_FLOAT_EQ(pixel.x, 555 + 100 * 0.5625f);
    EXPECT_FLOAT_EQ(pixel.y, 200 * 0.5625f);
    const glm::vec2 back = layout.PixelToCanvas(pixel);
    EXPECT_FLOAT_EQ(back.x, canvas.x);
    EXPECT_FLOAT_EQ(back.y, canvas.y);
    // A degenerate window still gives a usable layout.
    const auto tiny = ScreenLayout::ForWindow(0, 0);
    EXPECT_GT(tiny.scale, 0);
    EXPECT_GT(tiny.viewportWidth, 0);
}

TEST(WindowSize, ParsesWidthByHeight)
{
    using Engine::ParseWindowSize;
    using Engine::WindowSize;
    EXPECT_EQ(ParseWindowSize("720x1280"), (WindowSize { 720, 1280 }));
    EXPECT_EQ(ParseWindowSize("540X960"), (WindowSize { 540, 960 }));
    // "0x100" is refused for its zero width, not read as a hexadecimal number.
    for (const char* bad : { "", "720", "x1280", "720x", "0x100", "-5x10", "12x34x5", "720 x1280", "99999x10" })
        EXPECT_FALSE(ParseWindowSize(bad)) << bad;
}

} // namespace
