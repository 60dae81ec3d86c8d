#pragma once

#include "engine/render/Geometry.h"
#include "engine/render/SortingGroup.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Engine {

class Batcher;
class DrawList;
class Node;
class Renderer;
struct SpriteLook;

/// The base of everything the renderer draws: sprites, lines, trails, particles, masks. It keeps its own state
/// between frames and is drawn every frame while it is attached to a renderer and visible. Drawn in order of
/// layer, then order, then the order of attaching (stable). Neither copyable nor movable: the renderer knows it by
/// address, and it detaches itself when destroyed (which is safe even after the renderer is gone). Use it on the
/// window's thread only.
class Drawable {
public:
    Drawable() = default;
    explicit Drawable(Renderer& renderer) { Attach(renderer); }
    virtual ~Drawable();
    Drawable(const Drawable&) = delete;
    Drawable& operator=(const Drawable&) = delete;

    /// Attaching again moves it to the end of the submission order.
    void Attach(Renderer& renderer);
    void Detach();

    /// Layers draw in ascending order; each layer may have its own view (a camera).
    void SetLayer(int layer);
    int Layer() const { return _layer; }
    /// Within a layer, ascending order (the UI uses its sibling order here).
    void SetOrder(int order);
    int Order() const { return _order; }
    /// Sorts this with the group's members as one (see SortingGroup); its own order then counts inside the group.
    void SetSortingGroup(const SortingGroup& group);
    void ClearSortingGroup();
    void SetVisible(bool visible);
    bool IsVisible() const { return _visible; }
    /// A clip rectangle in canvas units; nothing outside it is drawn. Nested clips pass the intersection of all
    /// their rectangles (see Intersect).
    void SetClip(std::optional<Rect> clip);
    const std::optional<Rect>& Clip() const { return _clip; }
    /// Draws at this node's world placement from now on (null: where the drawable alone puts it); the node must
    /// outlive the attachment. The renderer asks memory for it ahead, with the drawables.
    void PlaceBy(const Node* node);
    const Node* PlacedBy() const { return _placedBy; }

protected:
    /// Writes this frame's geometry. Must not attach, detach or destroy drawables.
    virtual void Emit(Batcher& batcher) const = 0;
    /// Where the next Emit reads first outside the drawable itself (a trail's oldest point), which the renderer asks
    /// memory for a few drawables ahead. Only a hint: null, or an address gone stale, is harmless.
    void DrawsFrom(const void* address) const;
    /// A drawable whose drawing is a sprite's look at its placement returns it (it must then draw exactly as its Emit
    /// would), and calls LookChanged whenever the look changes: its list keeps a copy, which a frame's walk draws in
    /// place of calling Emit. Null by default: the walk calls Emit.
    virtual const SpriteLook* Look() const { return nullptr; }
    void LookChanged() const;

private:
    friend class DrawList;
    friend class Renderer;

    // What a frame's walk reads of every drawable comes first, beside the vtable pointer (the list keeps a copy of
    // the placement, layer, visibility and clip); the sort keys and the list, read only when the order changes,
    // follow, and then what a subclass draws from. The sequence of attaching is the list's.
    const Node* _placedBy = nullptr;
    mutable const void* _drawsFrom = nullptr;
    int _layer = 0;
    bool _visible = true;
    std::optional<Rect> _clip;
    int _order = 0;
    uint32_t _slot = 0;
    std::shared_ptr<DrawList> _list;
    std::shared_ptr<const SortingGroup::State> _group;
};

} // namespace Engine
