#pragma once

#include "engine/render/Batcher.h"
#include "engine/render/Color.h"
#include "engine/render/Drawable.h"
#include "engine/render/PropertyBlock.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteLook.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>

namespace Engine {

/// A picture placed in its layer's space: frame, transform, size, tint, nine-slice, linear or radial fill, flash,
/// glow and outline. The frame is held shared, so an atlas may re-rasterise it under the sprite. The scene's
/// sprite and image components wrap one of these, placed by their node (`PlaceBy`). A Drawable: the window's
/// thread only, and neither copied nor moved.
class Sprite : public Drawable {
public:
    Sprite() = default;
    /// Attached once made, so that its list takes its look with it.
    explicit Sprite(Renderer& renderer) { Attach(renderer); }

    void SetFrame(std::shared_ptr<const SpriteFrame> frame)
    {
        _frame = std::move(frame);
        _look.frame = _frame.get();
        LookChanged();
    }
    const std::shared_ptr<const SpriteFrame>& Frame() const { return _frame; }

    void SetTransform(const Affine2& transform)
    {
        _look.transform = transform;
        LookChanged();
    }
    const Affine2& Transform() const { return _look.transform; }
    void SetPosition(glm::vec2 position)
    {
        _look.transform.tx = position.x;
        _look.transform.ty = position.y;
        LookChanged();
    }
    glm::vec2 Position() const { return { _look.transform.tx, _look.transform.ty }; }

    /// The drawn size in units; without one, the frame's own size.
    void SetSize(std::optional<glm::vec2> size)
    {
        _look.size = size;
        LookChanged();
    }
    glm::vec2 Size() const { return _look.Size(); }
    /// The origin as a fraction of the size from the lower left; without one, the frame's pivot.
    void SetPivot(std::optional<glm::vec2> pivot)
    {
        _look.pivot = pivot;
        LookChanged();
    }
    glm::vec2 Pivot() const { return _look.Pivot(); }

    /// Only the colour of the look changes: its list takes the packed colour and alpha alone (a fade sets it every
    /// frame).
    void SetColor(const Color& color);
    const Color& GetColor() const { return _color; }
    /// Adds its colour to what is below instead of covering it.
    void SetAdditive(bool additive)
    {
        _look.additive = additive;
        Batcher::PackColor(_look.packedColor, _color, _look.additive);
        LookChanged();
    }

    void SetDrawMode(SpriteDrawMode mode)
    {
        _look.mode = mode;
        LookChanged();
    }
    SpriteDrawMode DrawMode() const { return _look.mode; }
    /// Nine-slice borders in units; without them, the frame's own.
    void SetBorders(std::optional<SliceBorders> borders)
    {
        _look.borders = borders;
        LookChanged();
    }
    /// The texture coordinates to draw instead of the frame's: lower left (x, y) and size in fractions of the
    /// texture, y up; beyond 0..1 a texture made with TextureWrap::Repeat repeats (a raw image's UV rectangle).
    void SetUvRect(std::optional<Rect> uvRect)
    {
        _look.uvRect = uvRect;
        _look.hasUvRect = uvRect.has_value();
        LookChanged();
    }
    /// Used in Filled mode; `amount` is clamped to 0..1.
    void SetFill(FillMethod method, FillOrigin origin, float amount, bool clockwise = true);
    void SetFillAmount(float amount);
    float FillAmount() const { return _look.fillAmount; }

    /// Reads "_HitEffectBlend", "_HitEffectColor" and "_OverlayGlow"; the block is copied.
    void SetPropertyBlock(const PropertyBlock& block);
    void GetPropertyBlock(PropertyBlock& block) const;
    const ColorEffects& Effects() const { return _look.effects; }
    /// Sets "_HitEffectBlend" alone, as the same block with that value changed would, without copying a block: for a
    /// flash that steps every frame. The block held takes the value only when it is next read.
    void SetFlashBlend(float blend);

    void SetOutline(std::optional<SpriteOutline> outline)
    {
        _look.outline = outline;
        _look.drawsOutline = outline && outline->width > 0 && outline->color.a > 0;
        LookChanged();
    }
    const std::optional<SpriteOutline>& Outline() const { return _look.outline; }

    /// The axis-aligned bounds of the drawn rectangle in the layer's space.
    Rect Bounds() const;

protected:
    void Emit(Batcher& batcher) const override;
    const SpriteLook* Look() const override;

private:
    // What drawing reads, together (its list keeps a copy); the rest is read when set or asked for.
    SpriteLook _look;
    std::shared_ptr<const SpriteFrame> _frame;
    Color _color;
    mutable PropertyBlock _properties;
    mutable bool _blendBehind = false; // `_properties` has yet to take `_steppedBlend` (see SetFlashBlend)
    float _steppedBlend = 0;
};

} // namespace Engine
