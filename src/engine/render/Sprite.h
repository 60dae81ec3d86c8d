#pragma once

#include "engine/render/Batcher.h"
#include "engine/render/Color.h"
#include "engine/render/Drawable.h"
#include "engine/render/PropertyBlock.h"
#include "engine/render/SpriteFrame.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>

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

/// A picture placed in its layer's space: frame, transform, size, tint, nine-slice, linear or radial fill, flash,
/// glow and outline. The frame is held shared, so an atlas may re-rasterise it under the sprite. The scene's
/// sprite and image components wrap one of these, placed by their node (`PlaceBy`). A Drawable: the window's
/// thread only, and neither copied nor moved.
class Sprite : public Drawable {
public:
    using Drawable::Drawable;

    void SetFrame(std::shared_ptr<const SpriteFrame> frame)
    {
        _frame = std::move(frame);
        DrawsFrom(_frame.get());
    }
    const std::shared_ptr<const SpriteFrame>& Frame() const { return _frame; }

    void SetTransform(const Affine2& transform) { _transform = transform; }
    const Affine2& Transform() const { return _transform; }
    void SetPosition(glm::vec2 position)
    {
        _transform.tx = position.x;
        _transform.ty = position.y;
    }
    glm::vec2 Position() const { return { _transform.tx, _transform.ty }; }

    /// The drawn size in units; without one, the frame's own size.
    void SetSize(std::optional<glm::vec2> size) { _size = size; }
    glm::vec2 Size() const;
    /// The origin as a fraction of the size from the lower left; without one, the frame's pivot.
    void SetPivot(std::optional<glm::vec2> pivot) { _pivot = pivot; }
    glm::vec2 Pivot() const;

    void SetColor(const Color& color)
    {
        _color = color;
        Batcher::PackColor(_packedColor, _color, _additive);
    }
    const Color& GetColor() const { return _color; }
    /// Adds its colour to what is below instead of covering it.
    void SetAdditive(bool additive)
    {
        _additive = additive;
        Batcher::PackColor(_packedColor, _color, _additive);
    }

    void SetDrawMode(SpriteDrawMode mode) { _mode = mode; }
    SpriteDrawMode DrawMode() const { return _mode; }
    /// Nine-slice borders in units; without them, the frame's own.
    void SetBorders(std::optional<SliceBorders> borders) { _borders = borders; }
    /// The texture coordinates to draw instead of the frame's: lower left (x, y) and size in fractions of the
    /// texture, y up; beyond 0..1 a texture made with TextureWrap::Repeat repeats (a raw image's UV rectangle).
    void SetUvRect(std::optional<Rect> uvRect)
    {
        _uvRect = uvRect;
        _hasUvRect = uvRect.has_value();
    }
    /// Used in Filled mode; `amount` is clamped to 0..1.
    void SetFill(FillMethod method, FillOrigin origin, float amount, bool clockwise = true);
    void SetFillAmount(float amount);
    float FillAmount() const { return _fillAmount; }

    /// Reads "_HitEffectBlend", "_HitEffectColor" and "_OverlayGlow"; the block is copied.
    void SetPropertyBlock(const PropertyBlock& block);
    void GetPropertyBlock(PropertyBlock& block) const;
    const ColorEffects& Effects() const { return _effects; }
    /// Sets "_HitEffectBlend" alone, as the same block with that value changed would, without copying a block: for a
    /// flash that steps every frame. The block held takes the value only when it is next read.
    void SetFlashBlend(float blend);

    void SetOutline(std::optional<SpriteOutline> outline)
    {
        _outline = outline;
        _drawsOutline = outline && outline->width > 0 && outline->color.a > 0;
    }
    const std::optional<SpriteOutline>& Outline() const { return _outline; }

    /// The axis-aligned bounds of the drawn rectangle in the layer's space.
    Rect Bounds() const;

protected:
    void Emit(Batcher& batcher) const override;
    /// Draws with `placement` in front of the sprite's own transform (a node's world transform).
    void EmitAt(Batcher& batcher, const Affine2& placement) const;

private:
    void EmitShape(Batcher& batcher, const Affine2& matrix, glm::vec2 offset, const uint8_t color[4],
        const ColorEffects& effects) const;
    void EmitSliced(Batcher& batcher, const Affine2& matrix, const Rect& rect, const uint8_t color[4],
        const ColorEffects& effects) const;
    void EmitRadial(Batcher& batcher, const Affine2& matrix, const Rect& rect, const uint8_t color[4],
        const ColorEffects& effects) const;
    Rect LocalRect() const;
    /// The texture coordinates of the top-left and bottom-right corners.
    std::pair<glm::vec2, glm::vec2> Uvs() const;

    // What drawing reads comes first, together, just after the drawable's own keys, so that a frame's walk over the
    // sprites touches as few cache lines of each as it can; the rest, read when set or in rarer modes, follows.
    std::shared_ptr<const SpriteFrame> _frame;
    Affine2 _transform;
    std::optional<glm::vec2> _size, _pivot;
    float _fillAmount = 1;
    SpriteDrawMode _mode = SpriteDrawMode::Simple;
    FillMethod _fillMethod = FillMethod::Horizontal;
    FillOrigin _fillOrigin = FillOrigin::Left;
    bool _fillClockwise = true;
    bool _additive = false;
    bool _hasUvRect = false;
    bool _drawsOutline = false;
    bool _hasEffects = false;
    uint8_t _packedColor[4] = { 255, 255, 255, 255 }; // _color as the vertices carry it

    Color _color;
    ColorEffects _effects;
    std::optional<Rect> _uvRect;
    std::optional<SliceBorders> _borders;
    std::optional<SpriteOutline> _outline;
    mutable PropertyBlock _properties;
    mutable bool _blendBehind = false; // `_properties` has yet to take `_steppedBlend` (see SetFlashBlend)
    float _steppedBlend = 0;
};

} // namespace Engine
