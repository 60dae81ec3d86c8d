#pragma once

#include "engine/reflect/GlmTypes.h"
#include "engine/render/Geometry.h"
#include "engine/render/ScreenLayout.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Node;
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
/// brought up to date once a frame, after the late-frame callbacks, and only for canvases that changed. Unsafe: main
/// thread only; a canvas's node is placed by the canvas, so do not move an overlay canvas's root by hand.
class Canvas final : public Component {
public:
    FIELDS(Canvas, _mode, _sortOrder, _overrideSorting, _referenceSize, _blocksWorld, _cameraLayer)

    /// Renderer layers: overlay canvases draw from here up by sort order.
    static constexpr int OverlayLayerBase = 1000;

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
    void SetReferenceSize(glm::vec2 size);
    /// False for world-following UI (labels over units): its hits do not count as the pointer being over the UI.
    bool BlocksWorld() const { return _blocksWorld; }
    void SetBlocksWorld(bool value) { _blocksWorld = value; }
    void SetCameraLayer(int layer);

    bool IsRootCanvas() const;
    /// The outermost active canvas this one is in (itself for a root).
    Canvas* RootCanvas();
    const Canvas* RootCanvas() const { return const_cast<Canvas*>(this)->RootCanvas(); }
    /// Window pixels per canvas unit of an overlay canvas (1 for a camera canvas).
    float ScaleFactor() const { return _scaleFactor; }
    /// The renderer layer its graphics draw on.
    int DrawLayer() const;

    /// Window pixels (origin lower left) to the canvas's world space and back.
    glm::vec2 ScreenToWorld(glm::vec2 screen) const;
    glm::vec2 WorldToScreen(glm::vec2 world) const;
    /// A world rectangle in the renderer's canvas units, for clipping.
    Rect WorldToRendererUnits(const Rect& world) const;

    /// Lays the whole canvas out again at its next update, and brings every graphic's geometry up to date.
    void MarkLayoutDirty() { _layoutDirty = true; }
    /// Lays out again at the next update what a change at `node` can move: the subtree of the outermost of it and the
    /// layout groups right above it that arrange it (a group's size follows its children's).
    void MarkLayoutDirty(const Node& node);
    void MarkVisualDirty() { _visualDirty = true; }

    /// Lays out and updates every canvas that changed, now; sizes can be read at once afterwards.
    static void ForceUpdateCanvases();
    /// The canvases that are enabled, in the order they were enabled.
    static const std::vector<Canvas*>& All();
    /// The window layout the canvases fit; the current renderer's window, else what `SetScreen` gave (1080 × 1920
    /// at scale 1 by default).
    static ScreenLayout Screen();
    static void SetScreen(const ScreenLayout& layout);

    /// How many layouts and visual passes ran since start: lets tests see that an unchanged screen costs nothing.
    /// A layout of part of a canvas counts as one; `LaidOutRects` counts the rectangles that layouts measured.
    static int LayoutRuns();
    static int VisualRuns();
    static int LaidOutRects();

    /// The graphics of this root canvas in draw order, as of the last visual pass (raycasting walks them backwards).
    const std::vector<Graphic*>& DrawnGraphics() const { return _graphics; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class LayoutPass;
    friend class RectTransform;
    friend class Graphic;

    static void UpdateAll();
    void UpdateRoot(bool force);
    void PlaceRoot(const ScreenLayout& screen);
    void RunLayout(bool force);
    void RunVisual();
    void UpdateGeometries();
    void UpdateClips();
    /// A queued layout root that is still to be laid out: alive, active, under rectangles up to this canvas and
    /// under no other queued root.
    bool NeedsLayout(const RectTransform& rect) const;
    bool IsLayoutRoot(const Node& node) const;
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
    std::vector<Graphic*> _graphics; // root canvases only; cleared when a graphic goes (see Graphic::OnDisable)
    std::vector<Ref<RectTransform>> _layoutRoots; // root canvases only
    std::vector<Ref<Graphic>> _geometryQueue; // root canvases only
};

} // namespace Engine::UI
