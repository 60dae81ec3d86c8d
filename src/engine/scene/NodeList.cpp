#include "engine/scene/NodeList.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <memory>

namespace Engine {

// Out of line: handles of nodes are made and moved where a node is a complete type.

NodeList::~NodeList()
{
    clear();
    if (_items != Inline())
        std::allocator<Item>().deallocate(_items, _capacity);
}

void NodeList::insert(const Item* at, Item item)
{
    const size_t index = size_t(at - _items);
    if (_size == _capacity)
        Grow();
    std::construct_at(_items + _size, std::move(item));
    ++_size;
    std::rotate(_items + index, _items + _size - 1, _items + _size);
}

void NodeList::erase(const Item* at)
{
    Item* const place = _items + (at - _items);
    // Out of the list before its owner may let go of it: a node freed here frees its own subtree, not this list.
    const Item leaving = std::move(*place);
    std::move(place + 1, end(), place);
    --_size;
    std::destroy_at(_items + _size);
}

void NodeList::clear() noexcept
{
    const uint32_t count = std::exchange(_size, 0);
    std::destroy(_items, _items + count);
}

void NodeList::Grow()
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

} // namespace Engine
