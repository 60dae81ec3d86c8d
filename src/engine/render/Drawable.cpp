/*
 * Stores a drawable's state and tells the list it is attached to, which keeps copies, what has
 * changed. Layer, order and group changes mark the sort keys to be read again at the next sort,
 * while changes to what the walk draws refresh the copy at once. While detached, setters only
 * store, and attaching copies the state.
 */
#include "engine/render/Drawable.h"

#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

namespace Engine {
namespace {

/// A drawable's keys changed: its list reads them again at the next sort.
void KeysChanged(const std::shared_ptr<DrawList>& list, const Drawable& drawable)
{
    if (list)
        list->Changed(drawable);
}

/// What a frame's walk reads of a drawable changed: its list takes it again.
void WalkChanged(const std::shared_ptr<DrawList>& list, const Drawable& drawable)
{
    if (list)
        list->Refresh(drawable);
}

} // namespace

Drawable::~Drawable()
{
    Detach();
}

// From the base constructor the virtual Look still gives null, so a subclass with a look must call
// LookChanged once built.
void Drawable::Attach(Renderer& renderer)
{
    DrawList::Attach(renderer._list, *this);
}

void Drawable::Detach()
{
    if (!_list)
        return;
    // Remove finds the entry by this drawable's slot, so it comes before the list is let go.
    _list->Remove(*this);
    _list.reset();
}

void Drawable::SetVisible(bool visible)
{
    _visible = visible;
    if (_list)
        _list->RefreshVisible(*this);
}

void Drawable::SetClip(std::optional<Rect> clip)
{
    _clip = clip;
    if (_list)
        _list->RefreshClip(*this);
}

void Drawable::PlaceBy(const Node* node)
{
    _placedBy = node;
    WalkChanged(_list, *this);
}

void Drawable::DrawsFrom(const void* address) const
{
    _drawsFrom = address;
}

void Drawable::LookChanged() const
{
    WalkChanged(_list, *this);
}

void Drawable::SetLayer(int layer)
{
    if (layer == _layer)
        return;
    _layer = layer;
    KeysChanged(_list, *this);
    // The layer is both a sort key and part of the walk's copy.
    WalkChanged(_list, *this);
}

void Drawable::SetOrder(int order)
{
    if (order == _order)
        return;
    _order = order;
    KeysChanged(_list, *this);
}

void Drawable::SetSortingGroup(const SortingGroup& group)
{
    _group = group._state;
    KeysChanged(_list, *this);
}

void Drawable::ClearSortingGroup()
{
    _group.reset();
    KeysChanged(_list, *this);
}

} // namespace Engine
