#pragma once

#include "engine/base/Object.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

namespace Engine {

class Node;

/// The children of a node, or the roots of a scene, in sibling order, each held by its `Owned`. The first few sit
/// inside the list itself, and so inside its node, where a walk over many nodes finds them on a line it can ask for
/// from the node's address alone; only a longer list lives in an array of its own. Neither copied nor moved: the
/// items may point into it. Main thread only.
class NodeList {
public:
    using Item = Owned<Node>;
    static constexpr uint32_t InlineCount = 3;

    NodeList() noexcept = default;
    NodeList(const NodeList&) = delete;
    NodeList& operator=(const NodeList&) = delete;
    ~NodeList();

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
    void insert(const Item* at, Item item);
    /// Takes out the item at `at`; the later ones move up.
    void erase(const Item* at);
    /// Lets go of every item, first to last.
    void clear() noexcept;

private:
    Item* Inline() noexcept { return std::launder(reinterpret_cast<Item*>(_inline)); }

    void Grow();

    Item* _items = Inline();
    uint32_t _size = 0;
    uint32_t _capacity = InlineCount;
    alignas(Item) std::byte _inline[InlineCount * sizeof(Item)];
};

static_assert(sizeof(NodeList) == 64, "one cache line: the list and the children it keeps inside");

} // namespace Engine
