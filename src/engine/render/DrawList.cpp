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
    _items.push_back({ &drawable, Unranked });
    ++_count;
    ++Detail::DrawOrderGeneration();
}

void DrawList::Remove(Drawable& drawable)
{
    _items[drawable._slot].drawable = nullptr;
    --_count;
    ++Detail::DrawOrderGeneration();
}

void DrawList::Compact()
{
    // Close the holes, keeping attach order.
    size_t kept = 0;
    for (const Slot& item : _items) {
        if (!item.drawable)
            continue;
        item.drawable->_slot = uint32_t(kept);
        _items[kept++] = item;
    }
    _items.resize(kept);
}

DrawList::SortEntry DrawList::EntryOf(Drawable& d)
{
    // A grouped drawable sorts by its group's order and creation, then by its own order inside the group.
    return d._group ? SortEntry { d._layer, d._group->order, d._group->sequence, d._order, d._sequence, &d }
                    : SortEntry { d._layer, d._order, d._sequence, 0, d._sequence, &d };
}

bool DrawList::Less(const SortEntry& x, const SortEntry& y)
{
    // Unique, as a drawable's own sequence ends the keys: there is one order, whichever way it is reached.
    return std::tie(x.layer, x.order, x.sequence, x.inner, x.own)
        < std::tie(y.layer, y.order, y.sequence, y.inner, y.own);
}

void DrawList::TakeOutMoved()
{
    // What still stands in order stays; the rest goes to `_moved`. Where one stands above its next neighbour, the one
    // taken out is whichever of the two left its place, so that a drawable moved far back does not take all it passed
    // out with it.
    size_t kept = 0;
    for (size_t i = 0; i < _sorting.size(); ++i) {
        const SortEntry entry = _sorting[i];
        const bool afterKept = kept == 0 || !Less(entry, _sorting[kept - 1]);
        const bool beforeNext = i + 1 == _sorting.size() || !Less(_sorting[i + 1], entry)
            || (kept > 0 && Less(_sorting[i + 1], _sorting[kept - 1]));
        if (afterKept && beforeNext)
            _sorting[kept++] = entry;
        else
            _moved.push_back(entry);
    }
    _sorting.resize(kept);
}

void DrawList::MergeMoved()
{
    std::sort(_moved.begin(), _moved.end(), Less);
    _order.clear();
    auto kept = _sorting.begin(), moved = _moved.begin();
    while (kept != _sorting.end() || moved != _moved.end()) {
        const bool takeKept = moved == _moved.end() || (kept != _sorting.end() && Less(*kept, *moved));
        Drawable* next = (takeKept ? kept++ : moved++)->drawable;
        _items[next->_slot].rank = uint32_t(_order.size());
        _order.push_back(next);
    }
}

const std::vector<Drawable*>& DrawList::Sorted()
{
    if (_sortedGeneration == Detail::DrawOrderGeneration())
        return _order;
    Compact();
    // The keys are read once, not at every comparison. A frame moves few drawables against the last order, so the
    // order is mended from it: those still in place stay, and the few that moved and those newly attached are
    // sorted and merged back in.
    _sorting.assign(_order.size(), SortEntry {});
    _moved.clear();
    for (const Slot& item : _items) {
        if (item.rank == Unranked)
            _moved.push_back(EntryOf(*item.drawable));
        else
            _sorting[item.rank] = EntryOf(*item.drawable);
    }
    std::erase_if(_sorting, [](const SortEntry& entry) { return !entry.drawable; });
    TakeOutMoved();
    MergeMoved();
    _sortedGeneration = Detail::DrawOrderGeneration();
    return _order;
}

} // namespace Engine
