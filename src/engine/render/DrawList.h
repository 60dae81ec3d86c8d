#pragma once

#include <cstdint>
#include <vector>

namespace Engine {

class Drawable;

/// The drawables attached to one renderer, in attach order, and their draw order. Shared between the renderer and
/// its drawables so that either may go first. Internal to the renderer.
class DrawList {
public:
    void Add(Drawable& drawable);
    void Remove(Drawable& drawable);
    /// The attached drawables by layer, order and attach order; valid until the next change.
    const std::vector<Drawable*>& Sorted();
    size_t Count() const { return _count; }
    /// Slots held, the drawables and the holes they left; at most about twice `Count()` once past a few dozen.
    size_t SlotCount() const { return _items.size(); }

private:
    /// A drawable's place in the draw order, read once for a sort.
    struct SortEntry {
        int layer, order;
        uint64_t sequence;
        int inner;
        uint64_t own;
        Drawable* drawable;
    };

    static constexpr size_t MinCompactSize = 64;
    void Compact();

    std::vector<Drawable*> _items; // attach order, with holes where drawables left
    std::vector<Drawable*> _order;
    std::vector<SortEntry> _sorting; // kept between sorts so that they do not allocate
    size_t _count = 0;
    uint64_t _sortedGeneration = ~0ull;
};

} // namespace Engine
