#include "engine/render/DrawList.h"

#include "engine/render/Drawable.h"

#include <algorithm>
#include <tuple>

namespace Engine {

void DrawList::Add(Drawable& drawable)
{
    // The holes close when the list is sorted for drawing; a renderer that draws nothing for a while (off screen,
    // in the background) still attaches and detaches, so they also close once they outnumber the drawables.
    if (_items.size() >= MinCompactSize && _items.size() - _count > _count)
        Compact();
    drawable._slot = uint32_t(_items.size());
    drawable._sequence = Detail::NextDrawSequence();
    _items.push_back(&drawable);
    ++_count;
    ++Detail::DrawOrderGeneration();
}

void DrawList::Remove(Drawable& drawable)
{
    _items[drawable._slot] = nullptr;
    --_count;
    ++Detail::DrawOrderGeneration();
}

void DrawList::Compact()
{
    // Close the holes, keeping attach order.
    size_t kept = 0;
    for (Drawable* item : _items) {
        if (!item)
            continue;
        item->_slot = uint32_t(kept);
        _items[kept++] = item;
    }
    _items.resize(kept);
}

const std::vector<Drawable*>& DrawList::Sorted()
{
    if (_sortedGeneration == Detail::DrawOrderGeneration())
        return _order;
    Compact();
    // A grouped drawable sorts by its group's order and creation, then by its own order inside the group. The keys
    // are read once, not at every comparison.
    _sorting.clear();
    for (Drawable* d : _items)
        _sorting.push_back(d->_group
                ? SortEntry { d->_layer, d->_group->order, d->_group->sequence, d->_order, d->_sequence, d }
                : SortEntry { d->_layer, d->_order, d->_sequence, 0, d->_sequence, d });
    const auto key = [](const SortEntry& e) { return std::tie(e.layer, e.order, e.sequence, e.inner, e.own); };
    std::sort(
        _sorting.begin(), _sorting.end(), [&](const SortEntry& x, const SortEntry& y) { return key(x) < key(y); });
    _order.clear();
    for (const SortEntry& entry : _sorting)
        _order.push_back(entry.drawable);
    _sortedGeneration = Detail::DrawOrderGeneration();
    return _order;
}

} // namespace Engine
