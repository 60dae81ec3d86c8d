#include "engine/ui/RectTransform.h"

#include "engine/base/CachedCast.h"
#include "engine/render/NodePlacement.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

#include <algorithm>
#include <glm/common.hpp>

namespace Engine::UI {

REGISTER_COMPONENT(RectTransform);

Ref<RectTransform> RectTransform::Ensure(Node& node)
{
    if (Ref<RectTransform> rect = node.GetComponent<RectTransform>())
        return rect;
    return node.AddComponent<RectTransform>();
}

void RectTransform::OnCreate()
{
    if (_fill) {
        _anchorMin = { 0, 0 };
        _anchorMax = { 1, 1 };
        _sizeDelta = { 0, 0 };
    }
    if (!_sized)
        _size = _sizeDelta;
}

void RectTransform::OnEnable()
{
    if (!Canvas::MarkedByPendingChange(GetNode()))
        MarkLayoutDirty();
}

void RectTransform::OnDisable()
{
    MarkLayoutDirty();
}

void RectTransform::SetAnchorMin(glm::vec2 value)
{
    _anchorMin = value;
    MarkLayoutDirty();
}

void RectTransform::SetAnchorMax(glm::vec2 value)
{
    _anchorMax = value;
    MarkLayoutDirty();
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max)
{
    _anchorMin = min;
    _anchorMax = max;
    MarkLayoutDirty();
}

void RectTransform::SetAnchorsNow(glm::vec2 min, glm::vec2 max)
{
    _anchorMin = min;
    _anchorMax = max;
    if (!LayOutAlone())
        MarkLayoutDirty();
}

bool RectTransform::LayOutAlone()
{
    Node& node = GetNode();
    const RectTransform* parent = !IsDestroyed() && _sized && !_ownCanvas.Identity() && node.IsActiveInHierarchy()
        ? ParentRectTransform()
        : nullptr;
    if (!parent || !parent->_sized || !Unarranged(node, parent->GetNode()))
        return false;
    // What a layout of these rectangles alone does: each one's elements measure, it takes its size from its parent's
    // rectangle as it stands, top down, and is placed, and the graphics of a rectangle sized anew are rebuilt. A layout
    // of the parent's, if one is due, comes to the same. A pooled number switched on again is a leaf; a bar's track
    // and fill come back with it, three rectangles under its own.
    if (node.ActiveChildCount() == 0) {
        if (SizeAlone(*parent))
            node.NotifyRectSizeChanged();
        return true;
    }
    AloneRects under;
    for (size_t i = 0; i < node.ChildCount(); ++i)
        if (!GatherAlone(node.PeekChild(i), *this, under))
            return false;
    std::array<Ref<Node>, AloneRects::Most + 1> resized;
    size_t count = 0;
    if (SizeAlone(*parent))
        resized[count++] = Ref<Node>(&node);
    for (size_t i = 0; i < under.count; ++i)
        if (under.rects[i]->SizeAlone(*under.parents[i]))
            resized[count++] = Ref<Node>(&under.rects[i]->GetNode());
    // Told once all are placed, as a layout pass tells them: what a size change calls may move the others.
    for (size_t i = 0; i < count; ++i)
        if (Node* changed = resized[i].TryGet())
            changed->NotifyRectSizeChanged();
    return true;
}

bool RectTransform::GatherAlone(Node* child, const RectTransform& parent, AloneRects& under)
{
    // What is off is not laid out, nor what lies under a node without a rectangle, as a layout pass skips them.
    if (!child || !child->IsActiveInHierarchy())
        return true;
    RectTransform* rect = child->GetComponent<RectTransform>().TryGet();
    if (!rect)
        return true;
    // A subtree larger than a bar is left to a layout pass, which walks it once.
    if (under.count == AloneRects::Most || rect->IsDestroyed() || !rect->_sized || rect->_ownCanvas.Identity()
        || !rect->Unarranged(*child, parent.GetNode()))
        return false;
    under.rects[under.count] = rect;
    under.parents[under.count] = &parent;
    ++under.count;
    for (size_t i = 0; child->ActiveChildCount() != 0 && i < child->ChildCount(); ++i)
        if (!GatherAlone(child->PeekChild(i), *rect, under))
            return false;
    return true;
}

bool RectTransform::SizeAlone(const RectTransform& parent)
{
    const Node& node = GetNode();
    const glm::vec2 before = _size;
    for (int axis = 0; axis < 2; ++axis) {
        for (size_t c = 0; c < node.ComponentCount(); ++c) {
            Component* component = node.PeekComponent(c);
            if (auto* element = CachedCast<ILayoutElement>(component); element && component->IsEnabled())
                element->CalculateLayout(axis);
        }
        _size[axis] = std::max(0.0f, parent._size[axis] * (_anchorMax[axis] - _anchorMin[axis]) + _sizeDelta[axis]);
    }
    Place(&parent);
    if (_size == before)
        return false;
    // Queued first, so that a graphic told of its new size leaves the rebuild to the canvas's update.
    MarkGraphicsDirty();
    return true;
}

bool RectTransform::Unarranged(const Node& node, const Node& parent)
{
    if (_unarrangedAt[0] == node.ComponentsVersion() && _unarrangedAt[1] == parent.ComponentsVersion())
        return true;
    _unarrangedAt[0] = _unarrangedAt[1] = 0;
    if (HasEnabledLayoutGroup(parent) || HasEnabledLayoutGroup(node) || HasEnabledSizeFitter(node))
        return false;
    // One switched off may be switched on again without a new version: only their absence is remembered.
    if (!parent.GetComponent<LayoutGroup>() && !node.GetComponent<LayoutGroup>()
        && !node.GetComponent<ContentSizeFitter>()) {
        _unarrangedAt[0] = node.ComponentsVersion();
        _unarrangedAt[1] = parent.ComponentsVersion();
    }
    return true;
}

void RectTransform::MarkGraphicsDirty()
{
    const Node& node = GetNode();
    for (size_t c = 0; c < node.ComponentCount(); ++c)
        if (auto* graphic = CachedCast<Graphic>(node.PeekComponent(c)))
            graphic->MarkGeometryDirty();
}

void RectTransform::SetPivot(glm::vec2 value)
{
    _pivot = value;
    MarkGraphicsDirty();
    MarkLayoutDirty();
}

// A move changes no size, draw order or clip: graphics read their node's place when drawn and clips follow every
// frame, so neither a layout nor a visual pass is wanted.
void RectTransform::SetAnchoredPosition(glm::vec2 value)
{
    _anchoredPosition = value;
    Place();
}

void RectTransform::SetAnchoredPosition(glm::vec2 value, const RectTransform& parent)
{
    _anchoredPosition = value;
    Place(&parent);
}

void RectTransform::SetSizeDelta(glm::vec2 value)
{
    _sizeDelta = value;
    MarkLayoutDirty();
}

void RectTransform::Stretch(glm::vec2 insetMin, glm::vec2 insetMax)
{
    _anchorMin = { 0, 0 };
    _anchorMax = { 1, 1 };
    _pivot = { 0.5f, 0.5f };
    _sizeDelta = -(insetMin + insetMax);
    _anchoredPosition = (insetMin - insetMax) * 0.5f;
    MarkGraphicsDirty();
    MarkLayoutDirty();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size)
{
    const Rect parent = ParentRect();
    const float parentSize = axis == 0 ? parent.width : parent.height;
    _sizeDelta[axis] = size - parentSize * (_anchorMax[axis] - _anchorMin[axis]);
    MarkLayoutDirty();
}

glm::vec2 RectTransform::OffsetMin() const
{
    return _anchoredPosition - _sizeDelta * _pivot;
}

glm::vec2 RectTransform::OffsetMax() const
{
    return _anchoredPosition + _sizeDelta * (glm::vec2(1) - _pivot);
}

void RectTransform::SetOffsetMin(glm::vec2 value)
{
    const glm::vec2 offset = value - OffsetMin();
    _sizeDelta -= offset;
    _anchoredPosition += offset * (glm::vec2(1) - _pivot);
    MarkLayoutDirty();
}

void RectTransform::SetOffsetMax(glm::vec2 value)
{
    const glm::vec2 offset = value - OffsetMax();
    _sizeDelta += offset;
    _anchoredPosition += offset * _pivot;
    MarkLayoutDirty();
}

Rect RectTransform::GetRect() const
{
    return { -_pivot.x * _size.x, -_pivot.y * _size.y, _size.x, _size.y };
}

std::array<glm::vec2, 4> RectTransform::WorldCorners() const
{
    // One placement for the four: a bar that follows its unit reads its corners every frame.
    const Rect r = GetRect();
    const Affine2 placement = NodePlacement(GetNode());
    return { placement.Apply({ r.Left(), r.Bottom() }), placement.Apply({ r.Left(), r.Top() }),
        placement.Apply({ r.Right(), r.Top() }), placement.Apply({ r.Right(), r.Bottom() }) };
}

glm::vec2 RectTransform::LocalToWorld(glm::vec2 local) const
{
    return NodePlacement(GetNode()).Apply(local);
}

glm::vec2 RectTransform::WorldToLocal(glm::vec2 world) const
{
    const Affine2 m = NodePlacement(GetNode());
    const float det = m.a * m.d - m.b * m.c;
    if (det == 0)
        return { 0, 0 };
    const glm::vec2 p = world - glm::vec2(m.tx, m.ty);
    return { (m.d * p.x - m.c * p.y) / det, (-m.b * p.x + m.a * p.y) / det };
}

glm::vec2 RectTransform::LocalToScreen(glm::vec2 local) const
{
    const glm::vec2 world = LocalToWorld(local);
    const Canvas* canvas = GetCanvas();
    return canvas ? canvas->WorldToScreen(world) : world;
}

std::optional<glm::vec2> RectTransform::ScreenToLocal(glm::vec2 screen) const
{
    const Affine2 m = NodePlacement(GetNode());
    if (m.a * m.d - m.b * m.c == 0)
        return std::nullopt;
    const Canvas* canvas = GetCanvas();
    return WorldToLocal(canvas ? canvas->ScreenToWorld(screen) : screen);
}

Rect RectTransform::ScreenRect() const
{
    const auto corners = WorldCorners();
    const Canvas* canvas = GetCanvas();
    float left = 1e30f, right = -1e30f, bottom = 1e30f, top = -1e30f;
    for (glm::vec2 corner : corners) {
        const glm::vec2 p = canvas ? canvas->WorldToScreen(corner) : corner;
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        bottom = std::min(bottom, p.y);
        top = std::max(top, p.y);
    }
    return Rect::FromEdges(left, bottom, right, top);
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen) const
{
    const auto local = ScreenToLocal(screen);
    return local && GetRect().Contains(*local);
}

Canvas* RectTransform::GetCanvas() const
{
    // Up the rectangles, each of which knows the canvas on its node; above the last one the plain way.
    const RectTransform* rect = this;
    for (;;) {
        if (Canvas* own = rect->_ownCanvas.TryGet())
            return own;
        const RectTransform* above = rect->ParentRectTransform();
        if (!above)
            break;
        rect = above;
    }
    const Node* parent = rect->GetNode().PeekParent();
    return parent ? parent->GetComponentInParent<Canvas>(true).TryGet() : nullptr;
}

void RectTransform::SetVisualOffset(glm::vec2 offset)
{
    _visualOffset = offset;
    Place();
}

void RectTransform::MarkLayoutDirty() const
{
    if (IsDestroyed() || Canvas::LeavesNoRoom(GetNode()))
        return;
    if (Canvas* canvas = GetCanvas())
        if (Canvas* root = canvas->RootCanvas())
            root->MarkLayoutDirty(GetNode());
}

void RectTransform::MarkLayoutDirty(const Node& node)
{
    if (Canvas::LeavesNoRoom(node))
        return;
    if (const Ref<Canvas> canvas = node.GetComponentInParent<Canvas>(true))
        if (Canvas* root = canvas->RootCanvas())
            root->MarkLayoutDirty(node);
}

void RectTransform::MarkVisualDirty(const Node& node)
{
    if (const Ref<Canvas> canvas = node.GetComponentInParent<Canvas>(true))
        if (Canvas* root = canvas->RootCanvas())
            root->MarkVisualDirty(node);
}

RectTransform* RectTransform::ParentRectTransform() const
{
    // Moves, once a frame for a rising number or a bar that follows its unit, ask for it every time. A node has one
    // rectangle at most, so the one remembered, while it lives and its node is still the parent, is the parent's: the
    // parent's components are looked through only when it went or the node took another parent.
    const Node& node = GetNode();
    if (RectTransform* known = _parentRect.TryGet(); known && node.HasParent(known->GetNode()))
        return known;
    const Node* parent = node.PeekParent();
    _parentRect = parent ? parent->GetComponent<RectTransform>() : Ref<RectTransform>();
    return _parentRect.TryGet();
}

bool RectTransform::PlacedByOwnCanvas() const
{
    const uint64_t epoch = Canvas::TreeEpoch();
    if (_ownCanvasRootAt == epoch && (_ownCanvasRoot || _ownCanvasAbove.IsAlive()))
        return _ownCanvasRoot;
    const Canvas* canvas = _ownCanvas.TryGet();
    _ownCanvasRoot = canvas && canvas->IsRootCanvas();
    _ownCanvasAbove = canvas && !_ownCanvasRoot ? canvas->_enclosing : Ref<Canvas>();
    // A canvas gone (which moves the tree's state on) or not yet made is asked again.
    _ownCanvasRootAt = canvas ? epoch : 0;
    return _ownCanvasRoot;
}

glm::vec2 RectTransform::ExpectedSize() const
{
    if (_sized)
        return _size;
    // A rectangle that fills its parent takes those anchors when it is first switched on.
    const glm::vec2 span = _fill ? glm::vec2(1) : _anchorMax - _anchorMin;
    const glm::vec2 delta = _fill ? glm::vec2(0) : _sizeDelta;
    if (span == glm::vec2(0))
        return delta;
    const RectTransform* parent = ParentRectTransform();
    return glm::max(glm::vec2(0), (parent ? parent->ExpectedSize() : glm::vec2(0)) * span + delta);
}

Rect RectTransform::ParentRect() const
{
    const RectTransform* rect = ParentRectTransform();
    return rect ? rect->GetRect() : Rect {};
}

void RectTransform::Place()
{
    if (IsDestroyed())
        return;
    Place(ParentRectTransform());
}

void RectTransform::Place(const RectTransform* parentRect)
{
    if (IsDestroyed())
        return;
    if (_ownCanvas.Identity() && PlacedByOwnCanvas())
        return; // a root canvas places itself
    const Rect parent = parentRect ? parentRect->GetRect() : Rect {};
    const glm::vec2 parentMin { parent.x, parent.y }, parentSize { parent.width, parent.height };
    const glm::vec2 anchor = parentMin + parentSize * (_anchorMin + (_anchorMax - _anchorMin) * _pivot);
    const glm::vec2 position = anchor + _anchoredPosition + _visualOffset;
    Node& node = GetNode();
    const glm::vec3 current = node.LocalPosition();
    if (current.x != position.x || current.y != position.y)
        node.SetLocalPosition({ position.x, position.y, current.z });
}

} // namespace Engine::UI
