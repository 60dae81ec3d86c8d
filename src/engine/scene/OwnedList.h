#pragma once

#include "engine/base/Object.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>

namespace Engine {

/// The objects a node keeps in order, each held by its `Owned`: its children, its components, or a scene's roots. The
/// first `InlineCount` sit inside the list itself, and so inside its owner, where a walk over many nodes finds them on
/// a line it can ask for from the owner's address alone; only a longer list lives in an array of its own. Neither
/// copied nor moved: the items may point into it. The members are used where `T` is a complete type. Main thread only.
template <typename T, uint32_t InlineCount> class OwnedList {
public:
    using Item = Owned<T>;

    OwnedList() noexcept = default;
    OwnedList(const OwnedList&) = delete;
    OwnedList& operator=(const OwnedList&) = delete;
    ~OwnedList()
    {
        clear();
        if (_items != Inline())
            std::allocator<Item>().deallocate(_items, _capacity);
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
        if (_size == _capacity)
            Grow();
        std::construct_at(_items + _size, std::move(item));
        ++_size;
        std::rotate(_items + index, _items + _size - 1, _items + _size);
    }
    void push_back(Item item) { insert(end(), std::move(item)); }
    /// Takes out the item at `at`; the later ones move up.
    void erase(const Item* at)
    {
        Item* const place = _items + (at - _items);
        // Out of the list before its owner may let go of it: an object freed here frees what it owns, not this list.
        const Item leaving = std::move(*place);
        std::move(place + 1, end(), place);
        --_size;
        std::destroy_at(_items + _size);
    }
    /// Lets go of every item, first to last.
    void clear() noexcept
    {
        const uint32_t count = std::exchange(_size, 0);
        std::destroy(_items, _items + count);
    }

private:
    Item* Inline() noexcept { return std::launder(reinterpret_cast<Item*>(_inline)); }

    void Grow()
    {
        const uint32_t capacity = _capacity * 2;
        Item* const items = std::allocator<Item>().allocate(capacity);
        std::uninitialized_move(_items, _items + _size, items);
        std::destroy(_items, _items + _size);
        if (_items != Inline())
            std::allocator<Item>().deallocate(_items, _capacity);
        _items = items;
        _capacity = capacity;
    }

    Item* _items = Inline();
    uint32_t _size = 0;
    uint32_t _capacity = InlineCount;
    alignas(Item) std::byte _inline[InlineCount * sizeof(Item)];
};

} // namespace Engine
