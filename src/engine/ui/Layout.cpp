/*
 * Resolves what the components of a node ask for into a minimum, preferred and flexible value per
 * axis, and uses those values to size and place children. A group first measures in `Calculate`,
 * storing totals that its own parent reads through the same queries, then divides its real size in
 * `Arrange`, which writes each child through `PlaceChild`. `Arrange` reads the group's own size,
 * so that must be set first, and an automatic grid needs its width before its height can be
 * measured. Setters and enabling or disabling only mark the layout dirty; the work happens in a
 * later layout pass unless `RebuildLayoutImmediate` forces it.
 */
#include "engine/ui/Layout.h"

#include "engine/base/CachedCast.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

namespace Engine::UI {

REGISTER_COMPONENT(LayoutElement);
REGISTER_COMPONENT(Row);
REGISTER_COMPONENT(Column);
REGISTER_COMPONENT(Grid);
REGISTER_COMPONENT(ContentSizeFitter);
// The constant exists for its initializer, which runs the calls at static initialization. The
// chain stops at the first call that returns false, leaving the later pairs unadded.
[[maybe_unused]] static const bool layoutCompanions = ComponentRegistry::AddCompanion("LayoutElement", "RectTransform")
    && ComponentRegistry::AddCompanion("Row", "RectTransform")
    && ComponentRegistry::AddCompanion("Column", "RectTransform")
    && ComponentRegistry::AddCompanion("Grid", "RectTransform")
    && ComponentRegistry::AddCompanion("ContentSizeFitter", "RectTransform");

namespace {

enum class Property { Min, Preferred, Flexible };

float Read(const ILayoutElement& element, Property property, int axis)
{
    switch (property) {
    case Property::Min:
        return element.MinSize(axis);
    case Property::Preferred:
        return element.PreferredSize(axis);
    case Property::Flexible:
        return element.FlexibleSize(axis);
    }
    return -1;
}

// A higher priority replaces the value found so far even when it is smaller, and equal priorities
// keep the larger. With 120 at priority 0 and 80 at priority 1 the result is 80; with 120 and 90
// both at priority 0 it is 120.
float Query(const Node& node, Property property, int axis)
{
    float best = -1;
    int priority = -1000000;
    for (size_t i = 0; i < node.ComponentCount(); ++i) {
        Component* component = node.PeekComponent(i);
        const auto* element = CachedCast<const ILayoutElement>(component);
        if (!element || !component->IsEnabled())
            continue;
        const float value = Read(*element, property, axis);
        // Skipped before priorities are compared, so a `LayoutElement` that leaves a width at -1
        // does not hide the width a label or group reports.
        if (value < 0)
            continue;
        if (element->LayoutPriority() > priority) {
            priority = element->LayoutPriority();
            best = value;
        } else if (element->LayoutPriority() == priority) {
            best = std::max(best, value);
        }
    }
    return std::max(0.0f, best);
}

} // namespace

float LayoutMin(const Node& node, int axis)
{
    return Query(node, Property::Min, axis);
}

float LayoutPreferred(const Node& node, int axis)
{
    // Never below the minimum: a minimum of 50 with a preferred 30 gives 50.
    // `LinearLayoutGroup::Arrange` relies on this when it interpolates from one to the other.
    return std::max(LayoutMin(node, axis), Query(node, Property::Preferred, axis));
}

float LayoutFlexible(const Node& node, int axis)
{
    return Query(node, Property::Flexible, axis);
}

// One enabled element that ignores layout is enough; priority plays no part here.
bool LayoutIgnored(const Node& node)
{
    for (size_t i = 0; i < node.ComponentCount(); ++i) {
        Component* component = node.PeekComponent(i);
        if (const auto* element = CachedCast<const ILayoutElement>(component);
            element && component->IsEnabled() && element->IgnoresLayout())
            return true;
    }
    return false;
}

namespace {

template <typename T> bool HasEnabled(const Node& node)
{
    // One table for each `T`, since a version known to lack a group says nothing about a fitter.
    static ComponentsAbsence without;
    if (without.Knows(node.ComponentsVersion()))
        return false;
    const Ref<T> component = node.GetComponent<T>();
    if (!component) {
        without.Remember(node.ComponentsVersion());
        return false;
    }
    // A component that is present but disabled is not remembered as absent, because enabling it
    // later would not change the node's version.
    return component->IsEnabled();
}

} // namespace

bool HasEnabledLayoutGroup(const Node& node)
{
    return HasEnabled<LayoutGroup>(node);
}

bool HasEnabledSizeFitter(const Node& node)
{
    return HasEnabled<ContentSizeFitter>(node);
}

void RebuildLayoutImmediate(RectTransform& rect)
{
    rect.MarkLayoutDirty();
    Canvas::ForceLayoutCanvases();
}

void LayoutElement::SetPreferredSize(int axis, float value)
{
    (axis == 0 ? _preferredWidth : _preferredHeight) = value;
    Changed();
}

void LayoutElement::SetIgnoreLayout(bool value)
{
    _ignoreLayout = value;
    Changed();
}

void LayoutElement::OnEnable()
{
    Changed();
}

void LayoutElement::OnDisable()
{
    Changed();
}

void LayoutElement::Changed()
{
    // Disabling also leads here, so a destroyed component must stop before it asks for its node.
    if (!IsDestroyed())
        RectTransform::MarkLayoutDirty(GetNode());
}

void LayoutGroup::SetPadding(const Padding& padding)
{
    _padding = padding;
    Changed();
}

void LayoutGroup::OnEnable()
{
    Changed();
}

void LayoutGroup::OnDisable()
{
    Changed();
}

void LayoutGroup::Changed() const
{
    if (!IsDestroyed())
        RectTransform::MarkLayoutDirty(GetNode());
}

// Writes the fields directly, since the setters of `RectTransform` would mark the layout dirty
// again from inside a layout. With both anchors on one point the size delta equals the size. For
// position 10, size 40 and pivot 0.5, x becomes 30 and y becomes -30.
void LayoutGroup::PlaceChild(RectTransform& child, int axis, float position, float size)
{
    // Anchored at the parent's top-left corner; y counts down from the top.
    glm::vec2 anchorMin = child._anchorMin, anchorMax = child._anchorMax;
    anchorMin[axis] = anchorMax[axis] = axis == 0 ? 0.0f : 1.0f;
    child._anchorMin = anchorMin;
    child._anchorMax = anchorMax;
    child._sizeDelta[axis] = size;
    child._size[axis] = size;
    if (axis == 0)
        child._anchoredPosition.x = position + child._pivot.x * size;
    else
        child._anchoredPosition.y = -(position + (1 - child._pivot.y) * size);
}

// Sizes add up along the main axis, while across it the largest child decides. A row with children
// 50 and 70 wide, a gap of 10 and 20 of padding in total needs 150.
void LinearLayoutGroup::Calculate(int axis, const std::vector<RectTransform*>& children)
{
    const bool main = axis == _mainAxis;
    float min = 0, preferred = 0, flexible = 0;
    for (RectTransform* child : children) {
        const Node& node = child->GetNode();
        float childMin, childPreferred, childFlexible;
        if (Controls(axis)) {
            childMin = LayoutMin(node, axis);
            childPreferred = LayoutPreferred(node, axis);
            childFlexible = LayoutFlexible(node, axis);
        } else {
            // An uncontrolled child counts its present size as both minimum and preferred, so the
            // group never plans to shrink it.
            childMin = childPreferred = child->Size()[axis];
            childFlexible = 0;
        }
        if (Expands(axis))
            childFlexible = std::max(childFlexible, 1.0f);
        if (main) {
            min += childMin;
            preferred += childPreferred;
            flexible += childFlexible;
        } else {
            min = std::max(min, childMin);
            preferred = std::max(preferred, childPreferred);
            flexible = std::max(flexible, childFlexible);
        }
    }
    if (main && children.size() > 1) {
        min += _gap * static_cast<float>(children.size() - 1);
        preferred += _gap * static_cast<float>(children.size() - 1);
    }
    _min[axis] = min + _padding.Total(axis);
    _preferred[axis] = preferred + _padding.Total(axis);
    // A share of spare room, not a length, so neither padding nor gaps are added.
    _flexible[axis] = flexible;
}

void LinearLayoutGroup::Arrange(int axis, RectTransform& self, const std::vector<RectTransform*>& children)
{
    const float available = self.Size()[axis] - _padding.Total(axis);
    const float alignFraction = AlignmentFraction(_align, axis);
    std::vector<RectTransform*> ordered(children);
    if (_reverse)
        std::reverse(ordered.begin(), ordered.end());
    if (axis != _mainAxis) {
        for (RectTransform* child : ordered) {
            const Node& node = child->GetNode();
            float size = child->Size()[axis];
            if (Controls(axis)) {
                const float flexible = Expands(axis) ? 1.0f : LayoutFlexible(node, axis);
                // The upper bound is raised to the minimum because `std::clamp` needs ordered
                // bounds. With 100 available, a preferred 150 is cut to 100, but a minimum of 120
                // stays 120 and overflows.
                size = flexible > 0 ? std::max(LayoutMin(node, axis), available)
                                    : std::clamp(LayoutPreferred(node, axis), LayoutMin(node, axis),
                                          std::max(LayoutMin(node, axis), available));
            }
            PlaceChild(*child, axis, _padding.Start(axis) + (available - size) * alignFraction, size);
        }
        return;
    }
    // Along the main axis: minimum sizes first, preferred ones as far as the room goes, spare room to the flexible.
    const size_t count = ordered.size();
    std::vector<float> mins(count), prefs(count), flexes(count), sizes(count);
    float totalMin = 0, totalPref = 0, totalFlex = 0;
    for (size_t i = 0; i < count; ++i) {
        const Node& node = ordered[i]->GetNode();
        if (Controls(axis)) {
            mins[i] = LayoutMin(node, axis);
            prefs[i] = LayoutPreferred(node, axis);
            flexes[i] = LayoutFlexible(node, axis);
        } else {
            mins[i] = prefs[i] = ordered[i]->Size()[axis];
            flexes[i] = 0;
        }
        if (Expands(axis))
            flexes[i] = std::max(flexes[i], 1.0f);
        totalMin += mins[i];
        totalPref += prefs[i];
        totalFlex += flexes[i];
    }
    const float gaps = count > 1 ? _gap * static_cast<float>(count - 1) : 0;
    const float room = available - gaps;
    float used = 0;
    // With room 200, preferred sizes 60 and 100 and flexible shares 1 and 3, the spare 40 splits
    // into 10 and 30, giving 70 and 130. With room 120 and minimums 20 and 60, `t` is 0.5 and the
    // sizes are 40 and 80. Below the total minimum `t` stays at 0 and the children overflow.
    for (size_t i = 0; i < count; ++i) {
        if (room >= totalPref) {
            const float spare = room - totalPref;
            sizes[i] = prefs[i] + (totalFlex > 0 ? spare * flexes[i] / totalFlex : 0);
        } else if (totalPref > totalMin) {
            const float t = std::clamp((room - totalMin) / (totalPref - totalMin), 0.0f, 1.0f);
            sizes[i] = mins[i] + (prefs[i] - mins[i]) * t;
        } else {
            sizes[i] = prefs[i];
        }
        if (!Controls(axis) && totalFlex <= 0)
            sizes[i] = ordered[i]->Size()[axis];
        used += sizes[i];
    }
    float position = _padding.Start(axis);
    // Alignment only matters when no child absorbs the spare room. If the children overflow, the
    // shift is 0 and they start at the padding edge.
    if (totalFlex <= 0 || !Controls(axis))
        position += std::max(0.0f, room - used) * alignFraction;
    for (size_t i = 0; i < count; ++i) {
        PlaceChild(*ordered[i], axis, position, sizes[i]);
        position += sizes[i] + _gap;
    }
}

void Grid::SetColumns(int columns)
{
    // A negative count becomes 0, which means as many columns as fit.
    _columns = std::max(0, columns);
    Changed();
}

void Grid::Calculate(int axis, const std::vector<RectTransform*>& children)
{
    const int count = static_cast<int>(children.size());
    if (axis == 0) {
        // Without a fixed count the grid prefers a near-square shape: 7 children ask for 3
        // columns, while the minimum width is that of one column.
        const int columns = _columns > 0 ? _columns : std::max(1, static_cast<int>(std::ceil(std::sqrt(count))));
        const int minColumns = _columns > 0 ? _columns : 1;
        const auto width = [&](int n) {
            return _padding.Horizontal() + _cellSize.x * static_cast<float>(n)
                + _spacing.x * static_cast<float>(std::max(0, n - 1));
        };
        _min[0] = width(minColumns);
        _preferred[0] = width(columns);
        _flexible[0] = 0;
        return;
    }
    int columns = _columns;
    if (columns <= 0) {
        const RectTransform* self = GetNode().GetComponent<RectTransform>().TryGet();
        const float width = self ? self->Size().x - _padding.Horizontal() : _cellSize.x;
        // One spacing is added to the width because n cells have only n - 1 gaps. A width of 320
        // with cells of 100 and spacing 10 gives 330 / 110, so 3 columns.
        columns = std::max(1, static_cast<int>(std::floor((width + _spacing.x) / (_cellSize.x + _spacing.x))));
    }
    _columnsInUse = columns;
    // Rounds up in integers: 7 children in 3 columns take 9 / 3 = 3 rows.
    const int rows = count == 0 ? 0 : (count + columns - 1) / columns;
    const float height = _padding.Vertical() + _cellSize.y * static_cast<float>(rows)
        + _spacing.y * static_cast<float>(std::max(0, rows - 1));
    _min[1] = _preferred[1] = height;
    _flexible[1] = 0;
}

void Grid::Arrange(int axis, RectTransform& self, const std::vector<RectTransform*>& children)
{
    int columns = _columns;
    if (columns <= 0)
        columns = std::max(1,
            static_cast<int>(
                std::floor((self.Size().x - _padding.Horizontal() + _spacing.x) / (_cellSize.x + _spacing.x))));
    // Derived from the width on both axes, so the rows placed agree with the columns placed.
    _columnsInUse = columns;
    const int count = static_cast<int>(children.size());
    // Across, only columns that hold a child count, so 2 children in a 5-column grid are aligned
    // as a block of 2.
    const int used = axis == 0 ? std::min(columns, count) : (count + columns - 1) / columns;
    const float content
        = _cellSize[axis] * static_cast<float>(used) + _spacing[axis] * static_cast<float>(std::max(0, used - 1));
    const float start = _padding.Start(axis)
        + std::max(0.0f, self.Size()[axis] - _padding.Total(axis) - content) * AlignmentFraction(_align, axis);
    for (int i = 0; i < count; ++i) {
        // Reversing mirrors the cell numbers, not the list: with 5 children in 3 columns the first
        // child gets index 4, which is column 1 of row 1, counted from 0.
        const int index = _reverse ? count - 1 - i : i;
        const int cell = axis == 0 ? index % columns : index / columns;
        PlaceChild(
            *children[i], axis, start + static_cast<float>(cell) * (_cellSize[axis] + _spacing[axis]), _cellSize[axis]);
    }
}

void ContentSizeFitter::SetFit(int axis, FitMode mode)
{
    (axis == 0 ? _horizontal : _vertical) = mode;
    RectTransform::MarkLayoutDirty(GetNode());
}

void ContentSizeFitter::OnEnable()
{
    RectTransform::MarkLayoutDirty(GetNode());
}

void ContentSizeFitter::OnDisable()
{
    RectTransform::MarkLayoutDirty(GetNode());
}

} // namespace Engine::UI
