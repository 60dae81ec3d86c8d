#pragma once

#include "engine/reflect/GlmTypes.h"
#include "engine/render/Geometry.h"
#include "engine/scene/Component.h"

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>

namespace Engine {
class Node;
}

namespace Engine::UI {

class Canvas;

/// The rectangle of a UI node inside its parent's: anchors (fractions of the parent's rectangle), a pivot (a
/// fraction of its own), the pivot's offset from the anchors (`anchoredPosition`) and the size beyond the anchors'
/// span (`sizeDelta`), all in canvas units with y up. The node's local position follows from these whenever the
/// canvas lays out; sizes are read after a layout (`Canvas::ForceUpdateCanvases` lays out at once). Under an overlay
/// canvas, world space is the window's pixels with the origin at the lower left. Unsafe: main thread only; setting
/// the node's local position by hand is undone by the next layout; a rotated or scaled rectangle is hit-tested through
/// its transform but clipped by its bounds.
class RectTransform : public Component {
public:
    FIELDS(RectTransform, _anchorMin, _anchorMax, _pivot, _anchoredPosition, _sizeDelta, _fill)

    /// The node's rectangle, added when it has none.
    static Ref<RectTransform> Ensure(Node& node);

    glm::vec2 AnchorMin() const { return _anchorMin; }
    glm::vec2 AnchorMax() const { return _anchorMax; }
    glm::vec2 Pivot() const { return _pivot; }
    glm::vec2 AnchoredPosition() const { return _anchoredPosition; }
    glm::vec2 SizeDelta() const { return _sizeDelta; }
    void SetAnchorMin(glm::vec2 value);
    void SetAnchorMax(glm::vec2 value);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    /// Sets the anchors and, for a laid-out rectangle that nothing else arranges (an active leaf with no size fitter or
    /// layout group of its own, under a rectangle with no layout group), sizes and places it at once as its layout
    /// would, so that a bar's fill set on every hit takes no layout pass; anything else is laid out as after
    /// `SetAnchors`.
    void SetAnchorsNow(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 value);
    /// Moves the node at once (no layout needed: sizes do not change).
    void SetAnchoredPosition(glm::vec2 value);
    /// The same, for a caller that holds `parent`, what `ParentRectTransform()` gives now: a bar that follows its unit
    /// has it at hand, and it is not looked for again.
    void SetAnchoredPosition(glm::vec2 value, const RectTransform& parent);
    void SetSizeDelta(glm::vec2 value);
    /// Stretches over the parent with these insets (left, bottom) and (right, top).
    void Stretch(glm::vec2 insetMin = {}, glm::vec2 insetMax = {});
    /// Sets the size along one axis (0 is x) keeping the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    /// The lower-left and upper-right corners relative to the anchors, as offsets.
    glm::vec2 OffsetMin() const;
    glm::vec2 OffsetMax() const;
    void SetOffsetMin(glm::vec2 value);
    void SetOffsetMax(glm::vec2 value);

    /// The rectangle in the node's own space: the pivot at the origin. As of the last layout.
    Rect GetRect() const;
    glm::vec2 Size() const { return _size; }
    /// Whether `Size` holds before a layout comes: a layout sized it already, or its anchors meet and its size delta
    /// is its size. A rectangle stretched over its parent has its size only from its first layout.
    bool IsSizeKnown() const { return _sized || _anchorMin == _anchorMax; }
    /// The size its first layout will give it, for a rectangle not laid out yet (under a panel not shown): its size
    /// delta where its anchors meet, else its anchors' span of its parent's expected size and its size delta. That
    /// is what a layout gives a rectangle that no layout group or size fitter sizes. Once laid out, `Size`.
    glm::vec2 ExpectedSize() const;
    /// Whether a layout sized it yet: until then a layout group above it or a size fitter on it may give it another.
    bool IsLaidOut() const { return _sized; }
    /// Corners in world space: lower left, upper left, upper right, lower right.
    std::array<glm::vec2, 4> WorldCorners() const;
    glm::vec2 LocalToWorld(glm::vec2 local) const;
    glm::vec2 WorldToLocal(glm::vec2 world) const;
    /// Bounds of the world corners in window pixels (origin lower left); for overlay canvases the same as world.
    Rect ScreenRect() const;
    glm::vec2 LocalToScreen(glm::vec2 local) const;
    /// A window pixel to the node's own space; nothing when the canvas cannot map it.
    std::optional<glm::vec2> ScreenToLocal(glm::vec2 screen) const;
    bool ContainsScreenPoint(glm::vec2 screen) const;

    /// The nearest canvas at or above the node, active or not; null outside any.
    Canvas* GetCanvas() const;
    /// The parent node's rectangle, if it has one (looked up again only when a node took a new parent or the rectangle
    /// remembered went).
    RectTransform* ParentRectTransform() const;
    /// An extra offset added to the laid-out position (a pressed button's dip); layout keeps it.
    void SetVisualOffset(glm::vec2 offset);

    /// Asks the canvas to lay out again at its next update.
    void MarkLayoutDirty() const;
    /// Marks the canvas of `node` for layout, if it is under one.
    static void MarkLayoutDirty(const Node& node);
    static void MarkVisualDirty(const Node& node);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Canvas;
    friend class LayoutPass;
    friend class LayoutGroup;

    /// The node's local position from the parent's rectangle; used by layout and by moves.
    void Place();
    /// The same, within `parent` (null: none), what `ParentRectTransform()` gives now.
    void Place(const RectTransform* parent);
    Rect ParentRect() const;
    /// Whether the canvas on its node is a root, which places its node itself: what the canvas answers, kept here for
    /// as long as the canvas's own answer holds, so that a rectangle moved every frame does not read its canvas.
    bool PlacedByOwnCanvas() const;
    /// Asks the canvas to rebuild the graphics on its node at its next update: what they draw follows the
    /// rectangle's size and pivot, which a layout of part of a canvas looks at only for sizes it sets.
    void MarkGraphicsDirty();
    /// Lays it out now, alone, as a layout of it would, when it and the few active rectangles under it are sized and
    /// nothing else arranges them (active, with no canvas, size fitter or layout group of their own, under a sized
    /// rectangle with no layout group); false, having done nothing, for any other.
    bool LayOutAlone();
    /// The rectangles under one that `LayOutAlone` lays out, parents first, each with the one it is sized from.
    struct AloneRects {
        static constexpr size_t Most = 8;
        std::array<RectTransform*, Most> rects {};
        std::array<const RectTransform*, Most> parents {};
        size_t count = 0;
    };
    /// Adds `child`'s rectangle and the active ones under it to `under` when all can be laid out alone under `parent`;
    /// false otherwise.
    static bool GatherAlone(Node* child, const RectTransform& parent, AloneRects& under);
    /// Measures, sizes and places it within `parent` as a layout of it alone would; true when its size changed, and its
    /// graphics are then queued for a rebuild.
    bool SizeAlone(const RectTransform& parent);
    /// Whether no layout group on `parent`'s node or its own, nor a fitter on its own, arranges it.
    bool Unarranged(const Node& node, const Node& parent);

    glm::vec2 _anchorMin { 0.5f, 0.5f };
    glm::vec2 _anchorMax { 0.5f, 0.5f };
    glm::vec2 _pivot { 0.5f, 0.5f };
    glm::vec2 _anchoredPosition { 0, 0 };
    glm::vec2 _sizeDelta { 100, 100 };
    /// Template shorthand: fill the parent (anchors 0..1, no size beyond them).
    bool _fill = false;

    glm::vec2 _size { 100, 100 };
    glm::vec2 _visualOffset { 0, 0 };
    bool _sized = false;
    Ref<Canvas> _layoutQueuedIn; // the root canvas that lays it out at its next update, if any
    Ref<Canvas> _ownCanvas; // the canvas on its node, if any: a root canvas places its node itself
    // The components' versions of its node and of its parent's when neither had a layout group or a fitter that could
    // arrange it: a bar's fill resized on every hit looks through their components once, not on every hit.
    uint64_t _unarrangedAt[2] = { 0, 0 };
    mutable Ref<RectTransform> _parentRect; // as last looked up; see ParentRectTransform
    // The answer of `_ownCanvas` to whether it is a root, the tree's state it was given at (0 for never), and the
    // canvas it then lay under, whose going ends the answer too (see Canvas::IsRootCanvas).
    mutable uint64_t _ownCanvasRootAt = 0;
    mutable bool _ownCanvasRoot = false;
    mutable Ref<Canvas> _ownCanvasAbove;
};

} // namespace Engine::UI
