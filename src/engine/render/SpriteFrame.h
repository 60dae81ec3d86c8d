#pragma once

#include "engine/render/Texture.h"

#include <glm/vec2.hpp>
#include <memory>
#include <string>

namespace Engine {

class AtlasLease;

/// Nine-slice borders in units, measured inwards from each edge of a frame; borders wider than the drawn size
/// shrink together when drawn.
struct SliceBorders {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool IsZero() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
    friend bool operator==(const SliceBorders&, const SliceBorders&) = default;
};

/// A picture to draw: a region of a texture with its size in units, pivot and nine-slice borders. Frames of an
/// atlas are shared and updated in place when the atlas re-rasterises, so hold them by shared pointer and read
/// them at draw time; never cache their texture or coordinates.
struct SpriteFrame {
    std::string key;
    std::shared_ptr<Texture> texture;
    /// Texture coordinates of the top-left and bottom-right corners (v grows downwards, as rows do).
    glm::vec2 uvTopLeft { 0, 0 }, uvBottomRight { 1, 1 };
    /// Size in units (reference pixels for art), not in texture pixels.
    glm::vec2 size { 1, 1 };
    /// Where the frame's origin sits, as a fraction of its size from the lower left.
    glm::vec2 pivot { 0.5f, 0.5f };
    SliceBorders borders;
    /// True for the stand-in drawn where a sprite is missing or broken.
    bool isFallback = false;
    /// The atlas region it shows, held for as long as the frame lives, so that its texels are never handed to
    /// another picture while someone may still draw it; null for a texture of its own.
    std::shared_ptr<const AtlasLease> packed;

    /// The whole of a texture, `pixelsPerUnit` texture pixels to a unit, pivot at the centre (a run-time 2 × 1
    /// gradient becomes a sprite this way).
    static std::shared_ptr<SpriteFrame> WholeTexture(
        std::shared_ptr<Texture> texture, float pixelsPerUnit = 1, std::string key = {});
};

} // namespace Engine
