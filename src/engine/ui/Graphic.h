#pragma once

#include "engine/base/Color.h"
#include "engine/base/Event.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/DimMask.h"
#include "engine/render/Geometry.h"
#include "engine/render/Sprite.h"
#include "engine/scene/ActionList.h"
#include "engine/scene/Component.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiTypes.h"

#include <glm/vec2.hpp>
#include <vector>

namespace Engine {
class Texture;
}

namespace Engine::UI {

class Canvas;
class RectTransform;

/// Lets a component decide whether a point of its node counts as a hit (a round button, a board's cells): every
/// such component on a graphic's node must accept the point. Unsafe: called during dispatch on the main thread; it
/// must not change the hierarchy.
class IRaycastFilter {
public:
    virtual bool IsRaycastLocationValid(glm::vec2 screen) const = 0;

protected:
    ~IRaycastFilter() = default;
};

/// The base of what a canvas draws and hit-tests: image, raw image, label, input blocker. It fills its node's
/// rectangle, tinted by `color` times the alpha of the canvas groups above it, in the canvas's draw order (the
/// hierarchy's order). A `raycastTarget` is hit wherever its rectangle is, even when fully transparent, and as far
/// beyond it as `raycastPadding` reaches (canvas units, written as a layout group's padding), so that a slim button is
/// still a thumb's size to tap. Unsafe: main thread only; draws only while a Renderer exists when it is enabled; a
/// padding reaching over a neighbour takes its taps wherever it lies in front.
class Graphic : public Component {
public:
    FIELDS(Graphic, _color, _raycastTarget, _raycastPadding)

    const Color& GetColor() const { return _color; }
    void SetColor(const Color& color);
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool value) { _raycastTarget = value; }
    /// The rectangle that takes hits, in the node's own space: its rectangle grown by the padding.
    Engine::Rect RaycastRect() const;

    /// The alpha of the canvas groups above, as of the last visual pass.
    float GroupAlpha() const { return _groupAlpha; }
    /// False when a canvas group above does not block raycasts.
    bool GroupBlocksRaycasts() const { return _groupBlocks; }
    /// The canvas whose layer it draws on (its root, or a nested canvas that sorts itself), as of the last visual
    /// pass that placed it.
    Canvas* OwningCanvas() const;
    /// Its place in the root canvas's draw order; higher is in front.
    int Depth() const { return _depth; }
    /// Whether a window pixel hits it: active, a raycast target, inside its padded rectangle and every clip above, and
    /// accepted by the node's raycast filters.
    virtual bool Raycast(glm::vec2 screen) const;
    /// The sprite it draws with, for effects (outline, property block). Its size and placement belong to the layout.
    Sprite& DrawSprite() { return _drawn; }
    /// Mirrors the drawn mesh across the rectangle's vertical centre line, x' = xMin + xMax - x; texture
    /// coordinates, colours and hit testing stay as they are. Mesh effects on the node ask for it.
    void SetMirroredX(bool mirrored);

    /// The visual pass of `root`, which lists it: draw order, group alpha, clip and whether it may be drawn at all;
    /// the geometry too when the drawing canvas is another or its `geometryEpoch` moved on (after a whole layout or a
    /// new screen).
    void ApplyVisual(Canvas& root, Canvas& canvas, int depth, float groupAlpha, bool groupBlocks,
        const std::vector<Ref<RectTransform>>& clips, uint32_t geometryEpoch);
    /// Brings the clip rectangle up to date with the clipping rectangles' current places.
    void UpdateClip();

protected:
    Graphic();
    void OnEnable() override;
    void OnDisable() override;
    void OnRectSizeChanged() override;
    /// Sets the sprite's frame, size and transform from the node's rectangle.
    virtual void UpdateGeometry();
    /// The sprite's transform: `placement` within the rectangle, then the mesh effects' mirror.
    Affine2 MeshTransform(const Affine2& placement = {}) const;
    /// The colour to draw, before group alpha.
    virtual Color DrawColor() const { return _color; }
    /// The colour's red, green or blue changed; a graphic that bakes them into its picture asks for a new one. Alpha
    /// alone only tints what is drawn (a fade), so it calls nothing.
    virtual void ColorChanged() { }
    void RefreshColor();
    /// Asks the canvas for a visual pass (draw order, group alpha, clips) at its next update.
    void MarkVisualDirty() const;
    /// Asks the canvas to rebuild this graphic's geometry and colour at its next update.
    void MarkGeometryDirty();
    /// The canvas gave it another place in its draw order (the layer or order of its sprite).
    virtual void DrawOrderChanged() { }
    void MarkLayoutDirty() const;
    RectTransform* Rect() const;

    Color _color;

private:
    // Beside the colour: a fade refreshes the drawn colour every frame from the two, and a crowd of fading damage
    // numbers read them in one cache line each, not two.
    float _groupAlpha = 1;
    bool _groupBlocks = true;

protected:
    bool _raycastTarget = true;
    Padding _raycastPadding;
    Sprite _drawn; // placed by the node, which a component never leaves

private:
    friend class Canvas;
    friend class RectTransform;

    void RefreshGeometry();
    /// The root canvas above it, when the canvas of its last visual pass tells it; null when that must be looked for.
    Canvas* KnownRoot() const;
    /// A new place in the draw order of the canvas it draws on.
    void SetDrawDepth(int depth);
    /// Sets the depth and the sprite's order from it; true when the order changed.
    bool SetOrderFor(int depth);

    mutable Ref<RectTransform> _rect; // the node's rectangle, as last looked up; see Rect
    Ref<Canvas> _canvas;
    Ref<Canvas> _listedIn; // the root canvas whose draw order holds it
    uint32_t _geometryEpoch = 0;
    bool _geometryQueued = false;
    bool _geometryStale = false; // a rebuild was due while it was switched off: it is queued again when switched on
    bool _mirroredX = false;
    std::vector<Ref<RectTransform>> _clips;
    int _depth = 0;
};

/// How an image covers its rectangle: stretched, nine-sliced, or filled; `Auto` slices sprites that have borders.
/// Plain enumerations, as are the fill's kind and origin.
enum class ImageType { Auto, Simple, Sliced, Filled };
ENUM_NAMES(ImageType, Auto, Simple, Sliced, Filled)
enum class ImageFill { Horizontal, Vertical, Radial };
ENUM_NAMES(ImageFill, Horizontal, Vertical, Radial)
enum class ImageFillOrigin { Bottom, Right, Top, Left };
ENUM_NAMES(ImageFillOrigin, Bottom, Right, Top, Left)

/// A sprite of the current atlas in a rectangle: tint, nine-slice, linear and radial fill, native size. Without a
/// sprite it is a plain rectangle of its colour. Unsafe: main thread only.
class Image : public Graphic, public ILayoutElement {
public:
    FIELDS(Image, _sprite, _type, _fillMethod, _fillOrigin, _fillAmount, _fillClockwise, _nativeSize)

    const std::string& SpriteKey() const { return _sprite; }
    void SetSprite(std::string key);
    void SetFrame(std::shared_ptr<const SpriteFrame> frame);
    const std::shared_ptr<const SpriteFrame>& Frame() const { return _frame; }
    ImageType Type() const { return _type; }
    void SetFillAmount(float amount);
    float FillAmount() const { return _fillAmount; }
    void SetFill(ImageFill fill, ImageFillOrigin origin, bool clockwise = true);
    /// Sizes the rectangle to the sprite's own size.
    void SetNativeSize();

    float MinSize(int) const override { return 0; }
    float PreferredSize(int axis) const override;
    float FlexibleSize(int) const override { return -1; }

protected:
    void OnCreate() override;
    void UpdateGeometry() override;

private:
    void Resolve();

    std::string _sprite;
    ImageType _type = ImageType::Auto;
    ImageFill _fillMethod = ImageFill::Horizontal;
    ImageFillOrigin _fillOrigin = ImageFillOrigin::Left;
    float _fillAmount = 1;
    bool _fillClockwise = true;
    /// Template shorthand: take the sprite's size when created.
    bool _nativeSize = false;
    std::shared_ptr<const SpriteFrame> _frame;
    std::string _resolved;
};

/// A texture of its own in a rectangle, with a UV rectangle ("x, y, width, height" in fractions of the texture) that
/// repeats beyond 0..1 when the texture was made with TextureWrap::Repeat. `textureKey` names a sprite that is
/// rasterised alone into such a repeating texture when the image is created. Unsafe: main thread only.
class RawImage final : public Graphic {
public:
    FIELDS(RawImage, _uvRect, _textureKey)

    void SetTexture(std::shared_ptr<Texture> texture);
    void SetUvRect(glm::vec4 rect);
    glm::vec4 UvRect() const { return _uvRect; }

protected:
    void OnCreate() override;
    void UpdateGeometry() override;

private:
    glm::vec4 _uvRect { 0, 0, 1, 1 };
    std::string _textureKey;
    std::shared_ptr<Texture> _texture;
    std::shared_ptr<SpriteFrame> _frame;
};

/// Clips what its node's children draw to its rectangle (scroll views' viewports); nested ones intersect. Hits
/// outside it do not reach the children either. Unsafe: main thread only; a rotated mask clips to its bounds.
class RectMask final : public Component {
public:
    FIELDS(RectMask)

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// Takes every tap over its rectangle (by default its whole parent) so that nothing behind it gets one: a scene fade,
/// a busy screen, the dimmed back of a popup. Drawn only when its colour is not clear. Taps raise `Tapped` and call
/// `onTap`. Unsafe: main thread only; one left active by mistake takes every tap of the screen.
class InputBlocker final : public Graphic, public IPointerClickHandler {
public:
    FIELDS(InputBlocker, _coverParent, _onTap)

    Event<>& Tapped() { return _tapped; }

    InputBlocker();
    void OnPointerClick(const PointerEvent& event) override;

protected:
    void OnCreate() override;
    void UpdateGeometry() override;

private:
    bool _coverParent = true;
    ActionList _onTap;
    Event<> _tapped;
};

/// Dims the whole canvas but for a rounded hole, drawn in its place in the canvas's order from its own mask
/// properties ("_Center", "_Size", "_Roundness", "_FadeColor", see DimMask); its rectangle takes hits like any
/// graphic, which raycast filters on its node may narrow. Unsafe: main thread only.
class DimImage final : public Graphic {
public:
    FIELDS(DimImage)

    DimImage();
    PropertyBlock& Properties() { return _mask.Properties(); }
    const PropertyBlock& Properties() const { return _mask.Properties(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void UpdateGeometry() override;
    void DrawOrderChanged() override;

private:
    DimMask _mask;
};

} // namespace Engine::UI
