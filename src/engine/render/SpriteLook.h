#pragma once

#include "engine/render/Batcher.h"
#include "engine/render/Color.h"
#include "engine/render/Geometry.h"
#include "engine/render/SpriteFrame.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>
#include <utility>

namespace Engine {

/// How a sprite covers its rectangle: stretched whole, nine-sliced, or partly filled.
enum class SpriteDrawMode : uint8_t { Simple, Sliced, Filled };
/// How a Filled sprite grows with its amount: along an axis, or clockwise or counter-clockwise about its centre.
enum class FillMethod : uint8_t { Horizontal, Vertical, Radial360 };
/// Where a fill starts: Horizontal uses Left or Right, Vertical Bottom or Top, Radial360 any side's middle.
enum class FillOrigin : uint8_t { Bottom, Right, Top, Left };

/// A ring of copies in one colour drawn behind a sprite; `width` in the sprite's units. It draws the sprite eight
/// more times with the effect shader: keep it for the few sprites that need it.
struct SpriteOutline {
    Color color = Color::FromHex(0x241b3a);
    float width = 4;
};

/// What drawing a plain sprite reads: a frame stretched over its rectangle in one colour, with no effect, outline or
/// texture rectangle, and no transform of its own but a translation (see SpriteLook::IsPlain). The list of the renderer
/// keeps this part of a sprite's look beside its other walk data, in one line of memory, and the rest of the look
/// apart.
struct SpriteShape {
    const SpriteFrame* frame = nullptr;
    std::optional<glm::vec2> size, pivot;
    uint8_t packedColor[4] = { 255, 255, 255, 255 }; // the colour as the vertices carry it

    /// The drawn size in units; without one, the frame's own.
    glm::vec2 Size() const;
    /// The origin as a fraction of the size from the lower left; without one, the frame's pivot.
    glm::vec2 Pivot() const;
    Rect LocalRect() const;
    /// Draws a plain look (as SpriteLook::Emit would) with `placement` (a node's world transform) in front of its own
    /// transform, `translation` alone.
    void EmitPlain(Batcher& batcher, const Affine2& placement, glm::vec2 translation) const;
};

/// Everything a Sprite's drawing reads of the sprite itself, and the drawing. A sprite holds one, and the list of the
/// renderer it is attached to holds a copy beside the list's other drawables' (see DrawList::DrawnRest), and of its
/// shape in the walk's lines (DrawList::Drawn), so that a frame's walk reads the copies one after another instead of
/// reaching into each sprite. The frame is borrowed: the
/// sprite holds it.
struct SpriteLook : SpriteShape {
    // What a plain sprite draws with comes first, in the shape; what the rarer modes, effects and outlines read
    // follows.
    Affine2 transform;
    float fillAmount = 1;
    SpriteDrawMode mode = SpriteDrawMode::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool fillClockwise = true;
    bool additive = false;
    bool hasUvRect = false;
    bool drawsOutline = false;
    bool hasEffects = false;
    float alpha = 1; // the colour's, which an outline takes

    ColorEffects effects;
    std::optional<Rect> uvRect;
    std::optional<SliceBorders> borders;
    std::optional<SpriteOutline> outline;

    /// Its shape and its translation alone draw it as the whole look would: a Simple sprite without effects, outline
    /// or texture rectangle, whose own transform is a translation (the identity most often; a label's place).
    bool IsPlain() const;
    /// Draws with `placement` in front of the sprite's own transform (a node's world transform).
    void Emit(Batcher& batcher, const Affine2& placement) const;

private:
    void EmitShape(Batcher& batcher, const Affine2& matrix, glm::vec2 offset, const uint8_t color[4],
        const ColorEffects& effects) const;
    void EmitSliced(Batcher& batcher, const Affine2& matrix, const Rect& rect, const uint8_t color[4],
        const ColorEffects& effects) const;
    void EmitRadial(Batcher& batcher, const Affine2& matrix, const Rect& rect, const uint8_t color[4],
        const ColorEffects& effects) const;
    /// The texture coordinates of the top-left and bottom-right corners.
    std::pair<glm::vec2, glm::vec2> Uvs() const;
};

} // namespace Engine
