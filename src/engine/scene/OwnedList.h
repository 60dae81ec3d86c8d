#pragma once

#include "engine/base/Object.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

namespace Engine {

/// The objects a node keeps in order, each held by its `Owned`: its children, its components, or a scene's roots. The
/// first `InlineCount` sit inside the list itself, and so inside its owner, where a walk over many nodes finds them on
/// a line it can ask for from the owner's address alone; only a longer list lives in an array of its own. Neither
/// copied nor moved: the items may point into it. The members are used where `T` is a complete type. Main thread only.
///
/// A longer list may have room on both sides in its array, and a change slides whichever side of it is shorter: a
/// pooled copy moved from near the front to the end of a thousand siblings, or taken out near the front, moves the few
/// items before it, not the thousand after. The order is the same whichever side slides.
template <typename T, uint32_t InlineCount> class OwnedList {
public:
    using Item = Owned<T>;

    OwnedList() noexcept = default;
    OwnedList(const OwnedList&) = delete;
    OwnedList& operator=(const OwnedList&) = delete;
    ~OwnedList()
    {
        clear();
        if (OnHeap())
            std::allocator<Item>().deallocate(Base(), _capacity);
    }

    size_t size() const noexcept { return _size; }
    bool empty() const noexcept { return _size == 0; }
    Item* data() noexcept { return _items; }
    const Item* data() const noexcept { return _items; }
    Item* begin() noexcept { return _items; }
    Item* end() noexcept { return _items + _size; }
    const Item* begin() const noexcept { return _items; }
    const Item* end() const noexcept { return _items + _size; }
    Item& operator[](size_t index) noexcept { return _items[index]; }
    const Item& operator[](size_t index) const noexcept { return _items[index]; }

    /// Puts `item` before `at`, which is in the list or its end.
    void insert(const Item* at, Item item)
    {
        const size_t index = size_t(at - _items);
        if (index < _size - index && Front() > 0) {
            // The items before it slide one place towards the front.
            Slide(_items - 1, _items, index);
            --_items;
        } else {
            if (Back() == 0)
                MakeRoomAtBack();
            Slide(_items + index + 1, _items + index, _size - index);
        }
        std::construct_at(_items + index, std::move(item));
        ++_size;
    }
    void push_back(Item item) { insert(end(), std::move(item)); }
    /// Takes out the item at `at`; the items on its shorter side close the gap.
    void erase(const Item* at)
    {
        const size_t index = size_t(at - _items);
        // Out of the list before its owner may let go of it: an object freed here frees what it owns, not this list.
        const Item leaving = std::move(_items[index]);
        std::destroy_at(_items + index);
        if (index < _size - 1 - index) {
            Slide(_items + 1, _items, index);
            ++_items;
        } else {
            Slide(_items + index, _items + index + 1, _size - 1 - index);
        }
        --_size;
    }
    /// Moves the item at `from` to `to` (both in the list), the items between them one place over.
    void move(size_t from, size_t to)
    {
        if (from == to)
            return;
        alignas(Item) std::byte moving[sizeof(Item)];
        std::memcpy(moving, static_cast<const void*>(_items + from), sizeof moving);
        if (from < to) {
            // Later: the items between slide towards the front, or those outside slide towards the back.
            if (from + (_size - 1 - to) < to - from) {
                if (Back() == 0)
                    MakeRoomAtBack();
                Slide(_items + to + 2, _items + to + 1, _size - 1 - to);
                Slide(_items + 1, _items, from);
                ++_items;
            } else {
                Slide(_items + from, _items + from + 1, to - from);
            }
        } else {
            // Earlier: the items between slide towards the back, or those outside towards the front.
            if (to + (_size - 1 - from) < from - to && Front() > 0) {
                Slide(_items - 1, _items, to);
                Slide(_items + from, _items + from + 1, _size - 1 - from);
                --_items;
            } else {
                Slide(_items + to + 1, _items + to, from - to);
            }
        }
        std::memcpy(static_cast<void*>(_items + to), moving, sizeof moving);
    }
    /// Lets go of every item, first to last.
    void clear() noexcept
    {
        const uint32_t count = std::exchange(_size, 0);
        std::destroy(_items, _items + count);
        _items = Base();
    }

private:
    // A handle is a pair of pointers that nothing points into: items slide over as bytes, without the moves and count
    // checks of each one.
    static_assert(sizeof(Item) == 2 * sizeof(void*));

    Item* Inline() noexcept { return std::launder(reinterpret_cast<Item*>(_inline)); }
    bool OnHeap() const noexcept { return _capacity > InlineCount; }
    // The array of a list on the heap is named in the room its items took inside, which it no longer uses.
    Item* Base() noexcept
    {
        if (!OnHeap())
            return Inline();
        Item* base;
        std::memcpy(&base, _inline, sizeof base);
        return base;
    }
    void SetBase(Item* base) noexcept { std::memcpy(_inline, &base, sizeof base); }
    size_t Front() noexcept { return size_t(_items - Base()); }
    size_t Back() noexcept { return _capacity - Front() - _size; }

    static void Slide(Item* to, const Item* from, size_t count) noexcept
    {
        if (count)
            std::memmove(static_cast<void*>(to), static_cast<const void*>(from), count * sizeof(Item));
    }

    /// Room for at least one more item at the back, and for as many items again as the list holds before the next
    /// call: the items slide to the front of the array when it has that room, else go to one twice its size.
    void MakeRoomAtBack()
    {
        if (size_t(_size) * 2 <= _capacity) {
            Item* const base = Base();
            Slide(base, _items, _size);
            _items = base;
            return;
        }
        const uint32_t capacity = _capacity * 2;
        Item* const items = std::allocator<Item>().allocate(capacity);
        std::memcpy(static_cast<void*>(items), static_cast<const void*>(_items), _size * sizeof(Item));
        if (OnHeap())
            std::allocator<Item>().deallocate(Base(), _capacity);
        _capacity = capacity;
        SetBase(items);
        _items = items;
    }

    Item* _items = Inline(); // the first item: the array's first place or a later one
    uint32_t _size = 0;
    uint32_t _capacity = InlineCount; // of the whole array
    alignas(Item) std::byte _inline[InlineCount * sizeof(Item)];
};

} // namespace Engine
