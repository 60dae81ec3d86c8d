#include "engine/render/DrawList.h"

#include "engine/render/Drawable.h"

#include <algorithm>
#include <cstring>

namespace Engine {

void DrawList::Attach(const std::shared_ptr<DrawList>& list, Drawable& drawable)
{
    drawable.Detach();
    drawable._list = list;
    list->Add(drawable);
}

void DrawList::Add(Drawable& drawable)
{
    // The holes close once they outnumber the drawables, so the slots stay at most about twice what is attached.
    if (_items.size() >= MinCompactSize && _items.size() - _count > _count)
        Compact();
    drawable._slot = uint32_t(_items.size());
    _changed.push_back(drawable._slot);
    _items.push_back({ &drawable, Detail::NextDrawSequence(), true });
    _places.push_back(NoPlace);
    _drawn.emplace_back();
    _rest.emplace_back();
    Copy(drawable._slot, drawable);
    ++_count;
    ++Detail::DrawOrderGeneration();
}

void DrawList::Remove(Drawable& drawable)
{
    Slot& item = _items[drawable._slot];
    item.drawable = nullptr;
    if (!item.changed) {
        item.changed = true;
        _changed.push_back(drawable._slot);
    }
    --_count;
    ++Detail::DrawOrderGeneration();
}

void DrawList::Changed(const Drawable& drawable)
{
    Slot& item = _items[drawable._slot];
    if (!item.changed) {
        item.changed = true;
        _changed.push_back(drawable._slot);
    }
    ++Detail::DrawOrderGeneration();
}

void DrawList::Copy(uint32_t slot, const Drawable& drawable)
{
    Drawn& drawn = _drawn[slot];
    DrawnRest& rest = _rest[slot];
    rest.drawable = &drawable;
    drawn.placedBy = drawable._placedBy;
    drawn.layer = drawable._layer;
    drawn.visible = drawable._visible;
    drawn.clipped = drawable._clip.has_value();
    rest.clip = drawable._clip;
    const SpriteLook* look = drawable.Look();
    drawn.hasLook = look != nullptr;
    drawn.plain = look && look->IsPlain();
    if (look) {
        drawn.shape = static_cast<const SpriteShape&>(*look);
        drawn.translation = { look->transform.tx, look->transform.ty };
        rest.look = *look;
    }
}

void DrawList::Refresh(const Drawable& drawable)
{
    Copy(drawable._slot, drawable);
}

void DrawList::RefreshVisible(const Drawable& drawable)
{
    _drawn[drawable._slot].visible = drawable._visible;
}

void DrawList::RefreshClip(const Drawable& drawable)
{
    _drawn[drawable._slot].clipped = drawable._clip.has_value();
    _rest[drawable._slot].clip = drawable._clip;
}

void DrawList::RefreshColor(const Drawable& drawable, const SpriteLook& look)
{
    DrawList* list = drawable._list.get();
    if (!list)
        return;
    Drawn& drawn = list->_drawn[drawable._slot];
    std::memcpy(drawn.shape.packedColor, look.packedColor, sizeof look.packedColor);
    // A plain look is drawn from its line alone; the whole look's copy takes the colour only while the walk reads it.
    // A look that stops being plain changes through LookChanged, which copies it whole, colour and all.
    if (!drawn.plain) {
        SpriteLook& copy = list->_rest[drawable._slot].look;
        std::memcpy(copy.packedColor, look.packedColor, sizeof look.packedColor);
        copy.alpha = look.alpha;
    }
}

void DrawList::RefreshEffects(const Drawable& drawable, const SpriteLook& look)
{
    DrawList* list = drawable._list.get();
    if (!list)
        return;
    // The whole look's copy holds the effects whatever the look, so its flag says whether the line's `plain` may
    // change; while it cannot, the walk line is left alone and the rest of the copy is as it was.
    SpriteLook& copy = list->_rest[drawable._slot].look;
    if (copy.hasEffects != look.hasEffects) {
        list->Copy(drawable._slot, drawable);
        return;
    }
    copy.effects = look.effects;
}

void DrawList::FetchPlace(const Drawable& drawable)
{
    __builtin_prefetch(&drawable._slot);
    __builtin_prefetch(&drawable._list);
}

void DrawList::FetchEffectsLine(const Drawable& drawable)
{
    if (const DrawList* list = drawable._list.get(); list && drawable._slot < list->_rest.size())
        __builtin_prefetch(&list->_rest[drawable._slot].look.effects, 1);
}

void DrawList::Compact()
{
    // Close the holes, keeping attach order, and tell the entries and the changed where their drawables are now.
    _renumbered.assign(_items.size(), ~0u);
    size_t kept = 0;
    for (size_t i = 0; i < _items.size(); ++i) {
        const Slot item = _items[i];
        if (!item.drawable)
            continue;
        item.drawable->_slot = uint32_t(kept);
        _renumbered[i] = uint32_t(kept);
        _drawn[kept] = _drawn[i];
        _rest[kept] = _rest[i];
        _items[kept++] = item;
    }
    _items.resize(kept);
    _drawn.resize(kept);
    _rest.resize(kept);
    std::erase_if(_sorting, [this](SortEntry& entry) {
        entry.slot = _renumbered[entry.slot];
        return entry.slot == ~0u;
    });
    std::erase_if(_changed, [this](uint32_t& slot) {
        slot = _renumbered[slot];
        return slot == ~0u;
    });
    _places.assign(kept, NoPlace);
    for (size_t i = 0; i < _sorting.size(); ++i)
        _places[_sorting[i].slot] = uint32_t(i);
    _compacted = true;
}

namespace {

/// A signed key as an unsigned one of the same order.
uint32_t Biased(int key)
{
    return uint32_t(key) ^ 0x80000000u;
}

uint64_t LayerAndOrder(int layer, int order)
{
    return uint64_t(Biased(layer)) << 32 | Biased(order);
}

} // namespace

DrawList::SortEntry DrawList::EntryOf(const Drawable& d, uint64_t sequence, uint32_t slot)
{
    // A grouped drawable sorts by its group's order and creation, then by its own order inside the group.
    const SortingGroup::State* group = d._group.get();
    return group ? SortEntry { LayerAndOrder(d._layer, group->order), group->sequence, sequence, group, d._order,
                       slot }
                 : SortEntry { LayerAndOrder(d._layer, d._order), sequence, sequence, nullptr, 0, slot };
}

bool DrawList::Less(const SortEntry& x, const SortEntry& y)
{
    // Unique, as a drawable's own sequence ends the keys: there is one order, whichever way it is reached. Most pairs
    // differ in the first two keys; the last two only tell members of one group apart.
    if (x.layerAndOrder != y.layerAndOrder)
        return x.layerAndOrder < y.layerAndOrder;
    if (x.sequence != y.sequence)
        return x.sequence < y.sequence;
    if (x.inner != y.inner)
        return x.inner < y.inner;
    return x.own < y.own;
}

size_t DrawList::KeepUnchanged(bool& regrouped)
{
    // Entries of drawables that left or changed go (the changed come back with their keys read again); each is
    // found where its slot says it stands, so that only the entries are walked, in order, to close the gaps. A
    // group's order is read from the group itself, which its members share, never through the drawable, and only
    // when some group's order has changed since the last sort.
    size_t first = _sorting.size();
    for (const uint32_t slot : _changed) {
        uint32_t& place = _places[slot];
        if (place != NoPlace) {
            first = std::min<size_t>(first, place);
            _sorting[place].slot = NoPlace;
            place = NoPlace;
        }
    }
    const bool gone = first < _sorting.size();
    const uint64_t groupOrders = Detail::GroupOrderGeneration();
    regrouped = groupOrders != _groupOrders;
    if (regrouped) {
        _groupOrders = groupOrders;
        std::erase_if(_sorting, [](SortEntry& entry) {
            if (entry.slot == NoPlace)
                return true;
            if (entry.group)
                entry.layerAndOrder = (entry.layerAndOrder & ~0xffffffffull) | Biased(entry.group->order);
            return false;
        });
    } else if (gone) {
        // Nothing before the first that left moves.
        _sorting.erase(std::remove_if(_sorting.begin() + long(first), _sorting.end(),
                           [](const SortEntry& entry) { return entry.slot == NoPlace; }),
            _sorting.end());
    }
    for (const uint32_t slot : _changed) {
        Slot& item = _items[slot];
        item.changed = false;
        if (item.drawable)
            _moved.push_back(EntryOf(*item.drawable, item.sequence, slot));
    }
    _changed.clear();
    return first;
}

size_t DrawList::TakeOutMoved()
{
    // What still stands in order stays; the rest goes to `_moved`. Where one stands above its next neighbour, the one
    // taken out is whichever of the two left its place, so that a drawable moved far back does not take all it passed
    // out with it.
    size_t kept = 0, first = _sorting.size();
    for (size_t i = 0; i < _sorting.size(); ++i) {
        const SortEntry entry = _sorting[i];
        const bool afterKept = kept == 0 || !Less(entry, _sorting[kept - 1]);
        const bool beforeNext = i + 1 == _sorting.size() || !Less(_sorting[i + 1], entry)
            || (kept > 0 && Less(_sorting[i + 1], _sorting[kept - 1]));
        if (afterKept && beforeNext) {
            _sorting[kept++] = entry;
        } else {
            first = std::min(first, i);
            _moved.push_back(entry);
        }
    }
    _sorting.resize(kept);
    return first;
}

size_t DrawList::MergeMoved()
{
    std::sort(_moved.begin(), _moved.end(), Less);
    const size_t keptCount = _sorting.size();
    // Everything before the first of the moved stays where it was.
    const size_t first = _moved.empty()
        ? keptCount
        : size_t(std::lower_bound(_sorting.begin(), _sorting.end(), _moved.front(), Less) - _sorting.begin());
    _sorting.resize(keptCount + _moved.size());
    // Merged from the back, in place: the kept entries move up into the room made after them.
    auto kept = _sorting.begin() + long(keptCount), moved = _moved.end(), out = _sorting.end();
    while (moved != _moved.begin()) {
        if (kept != _sorting.begin() && Less(*(moved - 1), *(kept - 1)))
            *--out = *--kept;
        else
            *--out = *--moved;
    }
    _moved.clear();
    return first;
}

const std::vector<Drawable*>& DrawList::Sorted()
{
    SortedSlots();
    if (_orderGeneration != _sortedGeneration) {
        _orderGeneration = _sortedGeneration;
        _order.resize(_sortedSlots.size());
        for (size_t i = 0; i < _sortedSlots.size(); ++i)
            _order[i] = _items[_sortedSlots[i]].drawable;
    }
    return _order;
}

const std::vector<uint32_t>& DrawList::SortedSlots()
{
    if (_sortedGeneration == Detail::DrawOrderGeneration())
        return _sortedSlots;
    // A frame changes the keys of few drawables, so the order is mended from the last one: only the keys of those
    // that changed are read, those still in place stay, and the few that moved are sorted and merged back in.
    // The holes left by detached drawables are never visited here, so they close only as Add closes them, which
    // spares a write into every drawable on each frame that detaches one.
    // Without a group's order read again, the entries left stand in order as they stood, and none need taking out.
    // The drawables and places before the first entry that may have changed are those of the last order.
    bool regrouped = false;
    size_t first = KeepUnchanged(regrouped);
    if (regrouped)
        first = std::min(first, TakeOutMoved());
    first = std::min(first, MergeMoved());
    if (_compacted) {
        _compacted = false;
        first = 0;
    }
    // Only the slots' order and places are written here, both small and dense: the drawables are not reached for.
    _sortedSlots.resize(_sorting.size());
    for (size_t i = first; i < _sorting.size(); ++i) {
        const uint32_t slot = _sorting[i].slot;
        _sortedSlots[i] = slot;
        _places[slot] = uint32_t(i);
    }
    _sortedGeneration = Detail::DrawOrderGeneration();
    return _sortedSlots;
}

} // namespace Engine
