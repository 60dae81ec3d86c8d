#pragma once

#include "engine/render/Geometry.h"

#include <glm/vec2.hpp>

namespace Engine {

/// Where the portrait canvas sits in a window. The game is laid out on a reference of 1080 × 1920 units; the
/// canvas keeps every reference unit visible and grows along the longer side ("expand"), for windows from 3:4 to
/// 9:21. A window outside that range gets bars: on the sides when wider, above and below when narrower.
/// Pixel values are in the window's drawable pixels with the origin at the lower left, as GL counts them.
struct ScreenLayout {
    static constexpr float ReferenceWidth = 1080;
    static constexpr float ReferenceHeight = 1920;
    static constexpr float WidestAspect = 3.0f / 4.0f;
    static constexpr float NarrowestAspect = 9.0f / 21.0f;

    int windowWidth = 0, windowHeight = 0;
    /// The part of the window the canvas covers; the rest is bars.
    int viewportX = 0, viewportY = 0, viewportWidth = 0, viewportHeight = 0;
    /// Drawable pixels per canvas unit.
    float scale = 1;
    /// The canvas in units: at least the reference on both axes.
    glm::vec2 canvasSize { ReferenceWidth, ReferenceHeight };

    static ScreenLayout ForWindow(int width, int height);

    bool HasBars() const { return viewportWidth != windowWidth || viewportHeight != windowHeight; }
    /// A window pixel (origin lower left) to canvas units, and back.
    glm::vec2 PixelToCanvas(glm::vec2 pixel) const;
    glm::vec2 CanvasToPixel(glm::vec2 canvas) const;
    /// A canvas rectangle in window pixels, rounded outwards to whole pixels.
    Rect CanvasToPixels(const Rect& canvas) const;

    friend bool operator==(const ScreenLayout&, const ScreenLayout&) = default;
};

} // namespace Engine
