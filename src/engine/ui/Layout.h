#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiTypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {
class Node;
}

namespace Engine::UI {

class RectTransform;

/// What a node asks of a layout group along one axis (0 is x, 1 is y): a minimum, a preferred size, and a share of
/// spare room. Implemented by components that know their size (labels, images, groups). A negative value says
/// "no opinion". Layout calls `CalculateLayout(0)` before reading widths and `CalculateLayout(1)` after widths are
/// set, so a label's height can follow its width.
class ILayoutElement {
public:
    virtual void CalculateLayout(int axis) { (void)axis; }
    virtual float MinSize(int axis) const = 0;
    virtual float PreferredSize(int axis) const = 0;
    virtual float FlexibleSize(int axis) const = 0;
    /// Where several components of one node answer, the higher priority wins.
    virtual int LayoutPriority() const { return 0; }
    /// True when layout groups must leave the node alone.
    virtual bool IgnoresLayout() const { return false; }

protected:
    ~ILayoutElement() = default;
};

/// The layout values of a node, from all its components; 0 where nobody has an opinion.
float LayoutMin(const Node& node, int axis);
float LayoutPreferred(const Node& node, int axis);
float LayoutFlexible(const Node& node, int axis);
bool LayoutIgnored(const Node& node);

/// Overrides what a node asks of its layout group: sizes of at least 0 replace the others', and `ignoreLayout` takes
/// it out of the group's arrangement (it keeps its own anchors). Main thread only.
class LayoutElement final : public Component, public ILayoutElement {
public:
    FIELDS(LayoutElement, _ignoreLayout, _minWidth, _minHeight, _preferredWidth, _preferredHeight, _flexibleWidth,
        _flexibleHeight)

    void SetPreferredSize(int axis, float value);
    void SetIgnoreLayout(bool value);

    float MinSize(int axis) const override { return axis == 0 ? _minWidth : _minHeight; }
    float PreferredSize(int axis) const override { return axis == 0 ? _preferredWidth : _preferredHeight; }
    float FlexibleSize(int axis) const override { return axis == 0 ? _flexibleWidth : _flexibleHeight; }
    int LayoutPriority() const override { return 1; }
    bool IgnoresLayout() const override { return _ignoreLayout; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Changed();

    bool _ignoreLayout = false;
    float _minWidth = -1, _minHeight = -1;
    float _preferredWidth = -1, _preferredHeight = -1;
    float _flexibleWidth = -1, _flexibleHeight = -1;
};

/// The base of Row, Column and Grid: arranges the active children of its node that do not ignore layout, inside its
/// padding, and tells its own parent what it needs. Children's anchors, sizes and positions belong to the group
/// while it is enabled. Main thread only.
class LayoutGroup : public Component, public ILayoutElement {
public:
    FIELDS(LayoutGroup, _padding, _gap, _align, _reverse)

    const Padding& GetPadding() const { return _padding; }
    void SetPadding(const Padding& padding);
    float Gap() const { return _gap; }

    float MinSize(int axis) const override { return _min[axis]; }
    float PreferredSize(int axis) const override { return _preferred[axis]; }
    float FlexibleSize(int axis) const override { return _flexible[axis]; }

    /// Layout: computes what the group needs along an axis from its children.
    virtual void Calculate(int axis, const std::vector<RectTransform*>& children) = 0;
    /// Layout: sets the children's sizes and positions along an axis inside `self`.
    virtual void Arrange(int axis, RectTransform& self, const std::vector<RectTransform*>& children) = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Changed() const;
    /// Places a child along an axis at `position` from the start edge (left, or top), with `size`.
    static void PlaceChild(RectTransform& child, int axis, float position, float size);

    Padding _padding;
    float _gap = 0;
    Alignment _align = Alignment::TopLeft;
    /// Lists from the end: bottom-up columns, right-to-left rows.
    bool _reverse = false;
    float _min[2] = { 0, 0 }, _preferred[2] = { 0, 0 }, _flexible[2] = { 0, 0 };
};

/// A row or a column: children one after another along its axis, `gap` apart. With `controlWidth` /
/// `controlHeight` (the default) it sets the children's sizes from what they prefer, and `expandWidth` /
/// `expandHeight` shares the spare room out (by default across: a column's children are as wide as it is);
/// otherwise it keeps their sizes.
class LinearLayoutGroup : public LayoutGroup {
public:
    FIELDS(LinearLayoutGroup, _controlWidth, _controlHeight, _expandWidth, _expandHeight)

    void Calculate(int axis, const std::vector<RectTransform*>& children) override;
    void Arrange(int axis, RectTransform& self, const std::vector<RectTransform*>& children) override;

protected:
    // Children fill the cross axis unless told otherwise.
    explicit LinearLayoutGroup(int mainAxis)
        : _expandWidth(mainAxis == 1)
        , _expandHeight(mainAxis == 0)
        , _mainAxis(mainAxis)
    {
    }
    bool Controls(int axis) const { return axis == 0 ? _controlWidth : _controlHeight; }
    bool Expands(int axis) const { return axis == 0 ? _expandWidth : _expandHeight; }

    bool _controlWidth = true, _controlHeight = true;
    bool _expandWidth = false, _expandHeight = false;

private:
    int _mainAxis;
};

/// Children left to right (template name `Row`). Main thread only.
class Row final : public LinearLayoutGroup {
public:
    FIELDS(Row)
    Row()
        : LinearLayoutGroup(0)
    {
    }
};

/// Children top to bottom (template name `Column`). Main thread only.
class Column final : public LinearLayoutGroup {
public:
    FIELDS(Column)
    Column()
        : LinearLayoutGroup(1)
    {
    }
};

/// Cells of one size in rows, left to right and top to bottom. With `columns` above 0 the column count is fixed (it
/// can be changed at run time); with 0 as many columns fit as the width allows. Main thread only; cells ignore what
/// the children prefer.
class Grid final : public LayoutGroup {
public:
    FIELDS(Grid, _cellSize, _spacing, _columns)

    glm::vec2 CellSize() const { return _cellSize; }
    glm::vec2 Spacing() const { return _spacing; }
    int Columns() const { return _columns; }
    void SetColumns(int columns);
    /// The columns used by the last layout.
    int ColumnsInUse() const { return _columnsInUse; }

    void Calculate(int axis, const std::vector<RectTransform*>& children) override;
    void Arrange(int axis, RectTransform& self, const std::vector<RectTransform*>& children) override;

private:
    glm::vec2 _cellSize { 100, 100 };
    glm::vec2 _spacing { 0, 0 };
    int _columns = 0;
    int _columnsInUse = 1;
};

/// What a content-size fitter makes of its node's size along an axis. A plain enumeration.
enum class FitMode { Unconstrained, MinSize, PreferredSize };
ENUM_NAMES(FitMode, Unconstrained, MinSize, PreferredSize)

/// Sizes its node to what the node's components ask (a group's children, a label's text), keeping the anchors.
/// Unsafe: main thread only; under a layout group that controls the same axis, the group's size is overwritten.
class ContentSizeFitter final : public Component {
public:
    FIELDS(ContentSizeFitter, _horizontal, _vertical)

    FitMode Fit(int axis) const { return axis == 0 ? _horizontal : _vertical; }
    void SetFit(int axis, FitMode mode);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    FitMode _horizontal = FitMode::Unconstrained;
    FitMode _vertical = FitMode::Unconstrained;
};

/// Lays out the canvas of a rectangle now, so that sizes can be read in the same call. Main thread only.
void RebuildLayoutImmediate(RectTransform& rect);

/// Nodes known to lack a kind of component, by their components version: unique in the process and new whenever a
/// component joins a node or leaves it, so what a version lacked it lacks while it is the node's. One version a slot,
/// by its hash; one pushed out by another is looked through again. Only absence is kept, since a component that is
/// there may be switched on or off. Main thread only.
class ComponentsAbsence {
public:
    /// `version` is a node's `ComponentsVersion()`.
    bool Knows(uint64_t version) const { return Slot(version) == version; }
    void Remember(uint64_t version) { Slot(version) = version; }

private:
    static constexpr int SlotBits = 10;
    uint64_t& Slot(uint64_t version) const { return _versions[(version * 0x9E3779B97F4A7C15ull) >> (64 - SlotBits)]; }

    mutable uint64_t _versions[size_t(1) << SlotBits] = {}; // 0, the version of no node, for none
};

/// Whether an enabled layout group on `node` arranges its children, or an enabled fitter sizes it. Most nodes have
/// neither, and they are asked about thousands of times a frame (the folders of a battle's numbers and bars, each
/// number switched on): the nodes found without one answer from a `ComponentsAbsence` without a look through their
/// components. Main thread only.
bool HasEnabledLayoutGroup(const Node& node);
bool HasEnabledSizeFitter(const Node& node);

} // namespace Engine::UI
