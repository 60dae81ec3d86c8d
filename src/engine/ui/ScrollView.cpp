/*
 * Scrolls a content rectangle inside a viewport by changing the content's anchored position.
 * Drags, the wheel, the late update's glide and the normalised-position setters work out a wanted
 * position and hand it to `MoveContentTo`, which drops locked axes and raises the change event.
 * `ViewBounds` and `ContentBounds` give both rectangles in the viewport's own space, and `Offset`
 * turns them into the correction that brings content back in range. Velocity sampled during a drag
 * is what the late update spends once the drag ends.
 */
#include "engine/ui/ScrollView.h"

#include "engine/base/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

REGISTER_COMPONENT(ScrollView);
[[maybe_unused]] static const bool scrollCompanions = ComponentRegistry::AddCompanion("ScrollView", "RectTransform");

namespace {
// Maps an overstretch to a distance that keeps its sign, grows ever more slowly and stays below
// `viewSize`. For 100 over a view of 400: 100 * 0.55 / 400 + 1 = 1.1375, and (1 - 1 / 1.1375) *
// 400 gives about 48.
float RubberDelta(float overStretch, float viewSize)
{
    if (viewSize <= 0)
        return 0;
    return (1 - 1 / (std::abs(overStretch) * 0.55f / viewSize + 1)) * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}
} // namespace

void ScrollView::OnCreate()
{
    RectTransform::Ensure(GetNode());
    if (!_viewport)
        if (const Ref<Node> child = GetNode().FindChild("Viewport"))
            _viewport = RectTransform::Ensure(*child);
    Node& viewport = Viewport() ? Viewport()->GetNode() : GetNode();
    if (!viewport.GetComponent<RectMask>())
        viewport.AddComponent<RectMask>();
    // The viewport takes presses and drags even between the content's own graphics.
    if (!viewport.GetComponent<Graphic>()) {
        const Ref<Image> catcher = viewport.AddComponent<Image>();
        catcher->SetColor(Color::Clear());
    }
}

void ScrollView::OnEnable()
{
    _laidOut = false;
}

RectTransform* ScrollView::Content() const
{
    return _content.TryGet();
}

void ScrollView::SetContent(const Ref<RectTransform>& content)
{
    _content = content;
}

RectTransform* ScrollView::Viewport() const
{
    if (RectTransform* viewport = _viewport.TryGet())
        return viewport;
    return GetNode().GetComponent<RectTransform>().TryGet();
}

void ScrollView::SetViewport(const Ref<RectTransform>& viewport)
{
    _viewport = viewport;
}

ScrollView::Bounds ScrollView::ViewBounds() const
{
    const RectTransform* viewport = Viewport();
    if (!viewport)
        return { { 0, 0 }, { 0, 0 } };
    const Rect r = viewport->GetRect();
    return { { r.Left(), r.Bottom() }, { r.Right(), r.Top() } };
}

ScrollView::Bounds ScrollView::ContentBounds() const
{
    const RectTransform* viewport = Viewport();
    const RectTransform* content = Content();
    // With either one missing the two bounds are equal, so nothing counts as hidden and the
    // normalised position reads (0, 1).
    if (!viewport || !content)
        return ViewBounds();
    Bounds bounds { { 1e30f, 1e30f }, { -1e30f, -1e30f } };
    for (glm::vec2 corner : content->WorldCorners()) {
        const glm::vec2 p = viewport->WorldToLocal(corner);
        bounds.min = glm::min(bounds.min, p);
        bounds.max = glm::max(bounds.max, p);
    }
    return bounds;
}

// Tests the content as if already moved by `delta`, without moving it, and returns the further
// shift needed: zero on an axis that is in range or does not scroll, and on both when
// unrestricted.
glm::vec2 ScrollView::Offset(glm::vec2 delta) const
{
    const Bounds view = ViewBounds();
    Bounds content = ContentBounds();
    content.min += delta;
    content.max += delta;
    glm::vec2 offset { 0, 0 };
    if (_movement == ScrollMovement::Unrestricted)
        return offset;
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? _horizontal : _vertical))
            continue;
        const float contentSize = content.max[axis] - content.min[axis];
        const float viewSize = view.max[axis] - view.min[axis];
        if (contentSize <= viewSize) {
            // Short content sits at the start: the left, or the top.
            offset[axis] = axis == 0 ? view.min.x - content.min.x : view.max.y - content.max.y;
        } else if (content.min[axis] > view.min[axis]) {
            // The content is longer than the view here, so it can leave a gap at one end at most.
            // Content from -390 to 610 in a view from -400 to 0 leaves 10 at the bottom, so the
            // offset is -10.
            offset[axis] = view.min[axis] - content.min[axis];
        } else if (content.max[axis] < view.max[axis]) {
            offset[axis] = view.max[axis] - content.max[axis];
        }
    }
    return offset;
}

glm::vec2 ScrollView::NormalizedPosition() const
{
    const Bounds view = ViewBounds(), content = ContentBounds();
    glm::vec2 result { 0, 0 };
    for (int axis = 0; axis < 2; ++axis) {
        // The scroll range: the length that does not fit. Content of 1000 in a view of 400 hides
        // 600; with its lower edge 150 below the view's, the position is 150 / 600 = 0.25.
        const float hidden = (content.max[axis] - content.min[axis]) - (view.max[axis] - view.min[axis]);
        if (hidden <= 0)
            result[axis] = axis == 0 ? 0.0f : 1.0f;
        else
            result[axis] = (view.min[axis] - content.min[axis]) / hidden;
    }
    return result;
}

void ScrollView::SetNormalizedPosition(glm::vec2 position)
{
    // The bounds read below depend on current sizes; stale ones would give a wrong range.
    Canvas::ForceUpdateCanvases();
    RectTransform* content = Content();
    if (!content)
        return;
    const Bounds view = ViewBounds(), bounds = ContentBounds();
    glm::vec2 anchored = content->AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = (bounds.max[axis] - bounds.min[axis]) - (view.max[axis] - view.min[axis]);
        if (hidden <= 0)
            continue;
        // The reverse of `NormalizedPosition`: with the view's lower edge at -400, 600 hidden and
        // 0.25 asked for, the content's lower edge belongs at -550. The anchored position then
        // shifts by the difference.
        const float wantedMin = view.min[axis] - std::clamp(position[axis], 0.0f, 1.0f) * hidden;
        anchored[axis] += wantedMin - bounds.min[axis];
    }
    MoveContentTo(anchored);
    _velocity = { 0, 0 };
}

void ScrollView::SetVerticalNormalizedPosition(float value)
{
    SetNormalizedPosition({ HorizontalNormalizedPosition(), value });
}

void ScrollView::SetHorizontalNormalizedPosition(float value)
{
    SetNormalizedPosition({ value, VerticalNormalizedPosition() });
}

void ScrollView::MoveContentTo(glm::vec2 anchored)
{
    RectTransform* content = Content();
    if (!content)
        return;
    const glm::vec2 current = content->AnchoredPosition();
    if (!_horizontal)
        anchored.x = current.x;
    if (!_vertical)
        anchored.y = current.y;
    // The late update calls this even when nothing moves, so without this test listeners would
    // hear from content at rest.
    if (anchored == current)
        return;
    content->SetAnchoredPosition(anchored);
    _valueChanged.Raise(NormalizedPosition());
}

std::optional<glm::vec2> ScrollView::PointerInViewport(glm::vec2 screen) const
{
    const RectTransform* viewport = Viewport();
    return viewport ? viewport->ScreenToLocal(screen) : std::nullopt;
}

void ScrollView::OnPointerDown(const PointerEvent&)
{
    StopMovement();
}

void ScrollView::OnBeginDrag(const PointerEvent& event)
{
    const auto local = PointerInViewport(event.position);
    if (!local || !Content())
        return;
    _dragging = true;
    _dragStartPointer = *local;
    _dragStartContent = Content()->AnchoredPosition();
    _previousAnchored = _dragStartContent;
    _velocity = { 0, 0 };
}

void ScrollView::OnDrag(const PointerEvent& event)
{
    if (!_dragging)
        return;
    const auto local = PointerInViewport(event.position);
    RectTransform* content = Content();
    if (!local || !content)
        return;
    glm::vec2 position = _dragStartContent + (*local - _dragStartPointer);
    // `Offset` reads the content where it stands now, so the wanted position is passed as a
    // difference from that.
    const glm::vec2 offset = Offset(position - content->AnchoredPosition());
    if (_movement == ScrollMovement::Elastic) {
        const Bounds view = ViewBounds();
        for (int axis = 0; axis < 2; ++axis)
            if (offset[axis] != 0)
                position[axis] -= RubberDelta(offset[axis], view.max[axis] - view.min[axis]);
    } else if (_movement == ScrollMovement::Clamped) {
        position += offset;
    }
    MoveContentTo(position);
}

void ScrollView::OnEndDrag(const PointerEvent&)
{
    _dragging = false;
}

void ScrollView::OnScroll(const PointerEvent& event)
{
    RectTransform* content = Content();
    if (!content)
        return;
    glm::vec2 delta = event.scroll * _scrollSensitivity;
    delta.y = -delta.y; // turning the wheel up shows what is above
    if (!_vertical && _horizontal && delta.x == 0)
        delta.x = delta.y;
    glm::vec2 position = content->AnchoredPosition() + delta;
    // Elastic content stops at its edge here too; the wheel does not overstretch it.
    if (_movement == ScrollMovement::Clamped || _movement == ScrollMovement::Elastic)
        position += Offset(position - content->AnchoredPosition());
    StopMovement();
    MoveContentTo(position);
}

void ScrollView::OnLateUpdate()
{
    RectTransform* content = Content();
    if (!content)
        return;
    const float dt = Time::UnscaledDeltaTime();
    if (dt <= 0)
        return;
    const glm::vec2 anchored = content->AnchoredPosition();
    // On the frame it is switched on, the canvas has not laid the view and its content out yet: the content still
    // stands where its node began, and springing it from there would leave a list that fills in the meantime scrolled.
    if (!_laidOut) {
        _laidOut = true;
        _previousAnchored = anchored;
        return;
    }
    if (_dragging) {
        const glm::vec2 frameVelocity = (anchored - _previousAnchored) / dt;
        // Blends towards this frame's speed, by about a sixth at 60 frames a second and wholly for
        // frames of 0.1 s or more. One jerky frame sways the release speed less, and a pointer
        // held still lets it fade.
        _velocity = _velocity + (frameVelocity - _velocity) * std::min(1.0f, dt * 10);
        _previousAnchored = anchored;
        return;
    }
    const glm::vec2 offset = Offset({ 0, 0 });
    glm::vec2 position = anchored;
    for (int axis = 0; axis < 2; ++axis) {
        // Inertia may carry elastic content past its edge; the next frame then finds an offset,
        // drops the velocity and springs back.
        if (_movement == ScrollMovement::Elastic && offset[axis] != 0) {
            // Springs back over about `elasticity` seconds.
            const float step = 1 - std::exp(-dt / std::max(0.01f, _elasticity / 3));
            position[axis] += offset[axis] * step;
            // The exponential approach would never quite arrive, so with under half a unit left it
            // snaps to the edge.
            if (std::abs(offset[axis] * (1 - step)) < 0.5f)
                position[axis] = anchored[axis] + offset[axis];
            _velocity[axis] = 0;
        } else if (_inertia) {
            // Raising the rate to `dt` makes the decay independent of frame rate: at 0.135, 1000
            // units a second falls to 135 after one second.
            _velocity[axis] *= std::pow(_decelerationRate, dt);
            if (std::abs(_velocity[axis]) < 1)
                _velocity[axis] = 0;
            position[axis] += _velocity[axis] * dt;
        } else {
            _velocity[axis] = 0;
        }
    }
    if (_movement == ScrollMovement::Clamped) {
        // The content has not moved yet, so the step is tested as a difference. Velocity is
        // dropped only on an axis that hit its edge; the other glides on.
        const glm::vec2 clamp = Offset(position - anchored);
        position += clamp;
        for (int axis = 0; axis < 2; ++axis)
            if (clamp[axis] != 0)
                _velocity[axis] = 0;
    }
    MoveContentTo(position);
}

} // namespace Engine::UI
