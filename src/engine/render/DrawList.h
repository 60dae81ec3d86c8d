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

    /// An attached drawable and its place in the last order (`Unranked` until it has been sorted once).
    struct Slot {
        Drawable* drawable;
        uint32_t rank;
    };
    static constexpr uint32_t Unranked = ~0u;

    static constexpr size_t MinCompactSize = 64;
    void Compact();
    static SortEntry EntryOf(Drawable& drawable);
    static bool Less(const SortEntry& x, const SortEntry& y);
    void TakeOutMoved();
    void MergeMoved();

    std::vector<Slot> _items; // attach order, with holes where drawables left
    std::vector<Drawable*> _order;
    // Kept between sorts so that they do not allocate: the entries in the last order, and those taken out of it.
    std::vector<SortEntry> _sorting, _moved;
    size_t _count = 0;
    uint64_t _sortedGeneration = ~0ull;
};

} // namespace Engine
