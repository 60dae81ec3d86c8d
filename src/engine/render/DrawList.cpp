#include "engine/render/DrawList.h"

#include "engine/render/Drawable.h"

#include <algorithm>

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
    _order = _items;
    // A grouped drawable sorts by its group's order and creation, then by its own order inside the group.
    struct Key {
        int layer, order;
        uint64_t sequence;
        int inner;
        uint64_t own;
        auto operator<=>(const Key&) const = default;
    };
    auto key = [](const Drawable* d) {
        if (d->_group)
            return Key { d->_layer, d->_group->order, d->_group->sequence, d->_order, d->_sequence };
        return Key { d->_layer, d->_order, d->_sequence, 0, d->_sequence };
    };
    std::sort(_order.begin(), _order.end(), [&](const Drawable* x, const Drawable* y) { return key(x) < key(y); });
    _sortedGeneration = Detail::DrawOrderGeneration();
    return _order;
}

} // namespace Engine
