/*
 * Fits the portrait canvas into a window by choosing a viewport, a scale and a canvas size in that
 * order, then maps points and rectangles between pixels and units through that viewport and scale.
 */
#include "engine/render/ScreenLayout.h"

#include "engine/base/Rounding.h"

#include <algorithm>
#include <cmath>

namespace Engine {

ScreenLayout ScreenLayout::ForWindow(int width, int height)
{
    ScreenLayout layout;
    // A window of 0 × 0 counts as 1 × 1, which keeps the divisions below away from zero.
    layout.windowWidth = std::max(width, 1);
    layout.windowHeight = std::max(height, 1);
    const float w = float(layout.windowWidth), h = float(layout.windowHeight);
    float viewWidth = w, viewHeight = h;
    // A 1000 × 1000 window has aspect 1, wider than 3:4, so the view becomes 750 × 1000 with 125
    // pixels of bar on either side; the scale is min(0.694, 0.521) and the canvas 1440 × 1920.
    if (w / h > WidestAspect)
        viewWidth = std::round(h * WidestAspect);
    else if (w / h < NarrowestAspect)
        viewHeight = std::round(w / NarrowestAspect);
    viewWidth = std::max(viewWidth, 1.0f);
    viewHeight = std::max(viewHeight, 1.0f);
    layout.viewportWidth = RoundHalfAwayToInt(viewWidth);
    layout.viewportHeight = RoundHalfAwayToInt(viewHeight);
    layout.viewportX = (layout.windowWidth - layout.viewportWidth) / 2;
    layout.viewportY = (layout.windowHeight - layout.viewportHeight) / 2;
    layout.scale = std::min(viewWidth / ReferenceWidth, viewHeight / ReferenceHeight);
    layout.canvasSize = { viewWidth / layout.scale, viewHeight / layout.scale };
    return layout;
}

glm::vec2 ScreenLayout::PixelToCanvas(glm::vec2 pixel) const
{
    return { (pixel.x - float(viewportX)) / scale, (pixel.y - float(viewportY)) / scale };
}

glm::vec2 ScreenLayout::CanvasToPixel(glm::vec2 canvas) const
{
    return { canvas.x * scale + float(viewportX), canvas.y * scale + float(viewportY) };
}

Rect ScreenLayout::CanvasToPixels(const Rect& canvas) const
{
    const glm::vec2 low = CanvasToPixel({ canvas.Left(), canvas.Bottom() });
    const glm::vec2 high = CanvasToPixel({ canvas.Right(), canvas.Top() });
    return Rect::FromEdges(std::floor(low.x), std::floor(low.y), std::ceil(high.x), std::ceil(high.y));
}

} // namespace Engine
