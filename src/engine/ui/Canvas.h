#pragma once

#include "engine/reflect/GlmTypes.h"
#include "engine/render/Geometry.h"
#include "engine/render/ScreenLayout.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
class Node;
class ParticleEmitter;
class Scene;
} // namespace Engine

namespace Engine::UI {

class Graphic;
class RectTransform;
class Selectable;

/// How a canvas is placed: over the whole window, or in a world layer that a camera's view maps to the screen. A
/// plain enumeration.
enum class CanvasMode { Overlay, Camera };
ENUM_NAMES(CanvasMode, Overlay, Camera)

/// The root of a UI tree. An overlay canvas covers the window's canvas area: its reference size (1080 × 1920 unless
/// set) is scaled to keep every reference unit visible and grows along the longer side ("expand"), and its world
/// space is window pixels, origin lower left, y up. A camera canvas sits in the world layer `cameraLayer` like any
/// node, and maps through that layer's view. A canvas nested in another is a rectangle of it; with
/// `overrideSorting` it draws on its own layer by its `sortOrder`. Layout, draw order, clipping and group alpha are
/// brought up to date once a frame, after the late-frame callbacks, and only for the parts that changed: a node
/// switched on takes its place in the draw order without the rest being walked. Unsafe: main thread only; a canvas's
/// node is placed by the canvas, so do not move an overlay canvas's root by hand.
class Canvas final : public Component {
public:
    FIELDS(Canvas, _mode, _sortOrder, _overrideSorting, _referenceSize, _blocksWorld, _cameraLayer)

    /// Renderer layers: overlay canvases draw from here up by sort order.
    static constexpr int OverlayLayerBase = 1000;

    Canvas();
    ~Canvas() override;

    /// A root node with an overlay canvas, made in code, in `scene` (the active one when null).
    static Ref<Canvas> CreateOverlay(
        std::string name, int sortOrder, glm::vec2 referenceSize = { 1080, 1920 }, Scene* scene = nullptr);

    CanvasMode Mode() const { return _mode; }
    void SetMode(CanvasMode mode);
    int SortOrder() const { return _sortOrder; }
    void SetSortOrder(int order);
    bool OverrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool value);
    glm::vec2 ReferenceSize() const { return _referenceSize; }
    /// False for world-following UI (labels over units): its hits do not count as the pointer being over the UI.
    bool BlocksWorld() const { return _blocksWorld; }
    void SetBlocksWorld(bool value) { _blocksWorld = value; }
    void SetCameraLayer(int layer);

    bool IsRootCanvas() const;
    /// The outermost active canvas this one is in (itself for a root).
    Canvas* RootCanvas();
    const Canvas* RootCanvas() const { return const_cast<Canvas*>(this)->RootCanvas(); }
    /// The root canvas of what lies at `node` (the outermost above the nearest canvas at or above it); null outside
    /// any.
    static Canvas* RootAbove(const Node& node);
    /// Window pixels per canvas unit of an overlay canvas (1 for a camera canvas).
    float ScaleFactor() const { return _scaleFactor; }
    /// The renderer layer its graphics draw on.
    int DrawLayer() const;

    /// Window pixels (origin lower left) to the canvas's world space and back.
    glm::vec2 ScreenToWorld(glm::vec2 screen) const;
    glm::vec2 WorldToScreen(glm::vec2 world) const;
    /// A world rectangle in the renderer's canvas units, for clipping.
    Rect WorldToRendererUnits(const Rect& world) const;

    /// Whether a change at `node` wants no layout and no visual pass of any canvas: it is inactive, and no enabled
    /// layout group right above it keeps room for it. Marks for such a node need not look for their canvas.
    static bool LeavesNoRoom(const Node& node);
    /// Whether the canvases are about to hear of a change at or above `node` (a node switched on; see
    /// PendingHierarchyChanges) and to mark that change's layout and draw order whole: a mark for `node` that its
    /// components make while they are enabled would only be repeated.
    static bool MarkedByPendingChange(const Node& node);
    /// Lays the whole canvas out again at its next update, and brings every graphic's geometry up to date.
    void MarkLayoutDirty() { _layoutDirty = true; }
    /// Lays out again at the next update what a change at `node` can move: the subtree of the outermost of it and the
    /// layout groups right above it that arrange it (a group's size follows its children's).
    void MarkLayoutDirty(const Node& node);
    /// Lays out what `node`, switched on or moved, changes: at once when its rectangle is a leaf that nothing else
    /// arranges (see RectTransform), else as `MarkLayoutDirty(node)` does, at the next update.
    void MarkArrived(const Node& node);
    /// Takes the draw order, group alpha and clips of the whole canvas anew at its next update.
    void MarkVisualDirty() { _visualDirty = true; }
    /// Takes them anew for `node`'s subtree alone (switched on, moved, a canvas group, mask or nested canvas
    /// changed); everything else keeps its place in the draw order.
    void MarkVisualDirty(const Node& node);

    /// Lays out and updates every canvas that changed, now; sizes can be read at once afterwards.
    static void ForceUpdateCanvases();
    /// Lays out every canvas that changed, now, and leaves its draw order and graphics to its next update: sizes and
    /// places can be read at once, and a label's new picture, which the text engine's thread may be drawing meanwhile,
    /// is taken with the rest of the frame's, not drawn here.
    static void ForceLayoutCanvases();
    /// The canvases that are enabled, in the order they were enabled.
    static const std::vector<Canvas*>& All();
    /// The window layout the canvases fit; the current renderer's window, else what `SetScreen` gave (1080 × 1920
    /// at scale 1 by default).
    static ScreenLayout Screen();
    static void SetScreen(const ScreenLayout& layout);

    /// How many layouts and visual passes ran since start: lets tests see that an unchanged screen costs nothing.
    /// A layout or visual pass of part of a canvas counts as one; `LaidOutRects` counts the rectangles that layouts
    /// measured, `VisitedGraphics` the graphics that visual passes placed in the draw order, `RebuiltGraphics` the
    /// graphics whose geometry updates rebuilt because they or their rectangle's size changed.
    static int LayoutRuns();
    static int VisualRuns();
    static int LaidOutRects();
    static int VisitedGraphics();
    static int RebuiltGraphics();

    /// One thing a root canvas draws, at its depth in the canvas's draw order: a graphic, or a particle effect
    /// inside the UI (then `graphic` is null).
    struct DrawnItem {
        DrawnItem() = default;
        DrawnItem(Graphic* graphic, Ref<ParticleEmitter> particles, int depth) noexcept
            : graphic(graphic)
            , particles(std::move(particles))
            , depth(depth)
        {
        }
        DrawnItem(const DrawnItem&) = default;
        DrawnItem(DrawnItem&&) noexcept = default;
        DrawnItem& operator=(const DrawnItem&) = default;
        // The battle's world canvas draws a thousand items, and an item placed or dropped in the middle moves all
        // that follow it by one: a move that trades handles costs no release of the one it overwrites.
        DrawnItem& operator=(DrawnItem&& other) noexcept
        {
            graphic = other.graphic;
            particles.Swap(other.particles);
            depth = other.depth;
            return *this;
        }

        Graphic* graphic = nullptr; // null once the graphic went (see Graphic::OnDisable) until the next update
        Ref<ParticleEmitter> particles;
        int depth = 0;
    };
    /// What this root canvas draws, in draw order with rising depths, as of its last visual pass (raycasting walks
    /// it backwards).
    const std::vector<DrawnItem>& DrawnItems() const { return _drawn; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class LayoutPass;
    friend class VisualWalk;
    friend class RectTransform;
    friend class Graphic;

    static void UpdateAll();
    /// Changes whenever a canvas may have come to lie under another or ceased to: a node with a canvas on it or under
    /// it took a new parent, or a canvas was made, placed on a node or destroyed.
    static uint64_t TreeEpoch();
    /// The enabled root canvases, in the order they were enabled, listed anew when the tree's state moved on.
    static const std::vector<Canvas*>& Roots();
    void ClearRootState();
    /// Takes it out of the list of roots, if it is there.
    void Unlist();
    static void UpdateRoots(bool layoutOnly);
    void UpdateRoot(bool force);
    /// The placing and layout that `UpdateRoot` begins with.
    void LayOutRoot(bool force);
    void PlaceRoot(const ScreenLayout& screen);
    void RunLayout(bool force);
    void RunVisual();
    void RunPartialVisual();
    /// Walks `node`'s subtree into the draw order after what precedes it; false when `node` is not in this canvas.
    bool PlaceInDrawOrder(Node& node);
    /// Puts the items held back by the placements of a partial pass into the list, all in one move: a crowd of numbers
    /// and bars spawned in one frame moves the items after each place once, not once for each.
    void InsertHeld();
    /// The depth of the last item drawn before `node`'s subtree, if any.
    std::optional<int> DepthBefore(const Node& node) const;
    std::optional<int> LastDepthIn(const Node& node) const;
    std::optional<int> LastDepthOn(const Node& node) const;
    /// The index of the item of `component` at `depth`, if it is in the list.
    std::optional<size_t> FindDrawn(const Component& component, int depth) const;
    std::optional<size_t> FindParticles(const ParticleEmitter& particles) const;
    void RemoveDrawn(Graphic& graphic);
    /// Takes the items of graphics that left the draw order out of the list.
    void DropEmptyItems();
    void UseLayer(int layer);
    void UpdateGeometries();
    void UpdateClips();
    /// A queued layout root that is still to be laid out: alive, active, under rectangles up to this canvas and
    /// under no other queued root.
    bool NeedsLayout(const RectTransform& rect) const;
    void QueueGeometry(Graphic& graphic);

    CanvasMode _mode = CanvasMode::Overlay;
    int _sortOrder = 0;
    bool _overrideSorting = false;
    glm::vec2 _referenceSize { 1080, 1920 };
    bool _blocksWorld = true;
    int _cameraLayer = 0;

    float _scaleFactor = 1;
    bool _layoutDirty = true;
    bool _visualDirty = true;
    /// Changes with every full layout and new placement: graphics then rebuild their geometry in the visual pass.
    uint32_t _geometryEpoch = 1;
    ScreenLayout _placedFor;
    mutable Ref<Canvas> _enclosing; // a canvas above it, as last found: it is no root while that one is above
    mutable uint64_t _rootKnownAt = 0; // the tree's state (see TreeEpoch) when `_knownRoot` was found; 0 for never
    mutable bool _knownRoot = false;
    mutable bool _becameRoot = false; // found a root after lying under another: it lays out and lists all anew
    bool _listedRoot = false; // in the list of enabled root canvases that the update walks
    // Root canvases only:
    std::vector<DrawnItem> _drawn;
    std::vector<DrawnItem> _held; // placed in this partial pass, in draw order, to go into `_drawn` by depth
    size_t _emptyItems = 0; // items in `_drawn` whose graphic left since the last update
    bool _anyClipped = false; // whether a visual pass since the last whole one listed a graphic under a mask
    std::vector<Ref<RectTransform>> _layoutRoots;
    std::vector<Ref<RectTransform>> _layoutDue;
    std::vector<Ref<Node>> _visualRoots;
    std::vector<int> _layers; // the renderer layers its graphics draw on, which follow its view
    std::vector<Ref<Graphic>> _geometryQueue;
    std::vector<Ref<Graphic>> _geometryWork;
};

} // namespace Engine::UI
