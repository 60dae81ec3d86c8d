#include "engine/render/DrawList.h"

#include "engine/render/Drawable.h"

#include <algorithm>

namespace Engine {

void DrawList::Add(Drawable& drawable)
{
    drawable._slot = uint32_t(_items.size());
    drawable._sequence = _nextSequence++;
    _items.push_back(&drawable);
    ++_count;
    _sorted = false;
}

void DrawList::Remove(Drawable& drawable)
{
    _items[drawable._slot] = nullptr;
    --_count;
    _sorted = false;
}

const std::vector<Drawable*>& DrawList::Sorted()
{
    if (_sorted)
        return _order;
    // Close the holes, keeping attach order.
    size_t kept = 0;
    for (Drawable* item : _items) {
        if (!item)
            continue;
        item->_slot = uint32_t(kept);
        _items[kept++] = item;
    }
    _items.resize(kept);
    _order = _items;
    std::sort(_order.begin(), _order.end(), [](const Drawable* x, const Drawable* y) {
        if (x->_layer != y->_layer)
            return x->_layer < y->_layer;
        if (x->_order != y->_order)
            return x->_order < y->_order;
        return x->_sequence < y->_sequence;
    });
    _sorted = true;
    return _order;
}

} // namespace Engine
