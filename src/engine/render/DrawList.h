#pragma once

#include "engine/render/Geometry.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteLook.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <vector>

namespace Engine {

class Drawable;
class Node;

/// The drawables attached to one renderer, in attach order, and their draw order. Shared between the renderer and
/// its drawables so that either may go first. It keeps every drawable's sort keys beside the last order, so that a
/// new order reads again only the keys of drawables that changed them, and the orders of groups. Internal to the
/// renderer. It also keeps a copy of what a frame's walk reads of each drawable, side by side, so that the walk goes
/// through one array in place of the drawables, which lie all over memory.
class DrawList {
public:
    /// What a frame's walk reads of every attached drawable, as it stood at its last change: its placement, layer,
    /// visibility and whether it clips, and a plain sprite's shape and translation (see SpriteLook::IsPlain), which
    /// draw it. One line of memory each; the rest, which few drawables need, is apart (see DrawnRest).
    struct alignas(64) Drawn {
        const Node* placedBy;
        SpriteShape shape; // a plain look's, read only when `plain`
        glm::vec2 translation; // a plain look's own transform
        int layer;
        bool visible;
        bool hasLook;
        bool plain;
        bool clipped;
    };
    /// The rest of what the walk reads of a drawable: the drawable itself, its clip, and a sprite's whole look
    /// (see Drawable::Look), for those that the shape does not draw.
    struct DrawnRest {
        const Drawable* drawable;
        std::optional<Rect> clip;
        SpriteLook look;
    };
    static_assert(sizeof(Drawn) == 64, "the walk reads one line of memory a drawable");

    /// What Drawable::Attach does with its renderer's list; tests of the order use a list of their own.
    static void Attach(const std::shared_ptr<DrawList>& list, Drawable& drawable);
    void Add(Drawable& drawable);
    void Remove(Drawable& drawable);
    /// A drawable's layer, order or group changed.
    void Changed(const Drawable& drawable);
    /// What a frame's walk reads of the drawable changed.
    void Refresh(const Drawable& drawable);
    /// Only its visibility or its clip changed: the copy takes that alone.
    void RefreshVisible(const Drawable& drawable);
    void RefreshClip(const Drawable& drawable);
    /// Only the colour of the drawable's look changed (its packed colour and alpha), and `look` is its look: the copy
    /// takes those alone, not the whole look again, so that a fade that sets it every frame writes a few bytes of the
    /// copy. A drawable that is not attached changes nothing.
    static void RefreshColor(const Drawable& drawable, const SpriteLook& look);
    /// Only the effects of the drawable's look changed (a flash's colour and blend, a glow), and `look` is its look:
    /// the copy takes the effects alone, a few bytes, in place of the whole look. When whether the look has any
    /// effects changed with them, which may make it plain or not, the copy takes the whole look as Refresh does. A
    /// drawable that is not attached changes nothing.
    static void RefreshEffects(const Drawable& drawable, const SpriteLook& look);
    /// Hints for a pass that changes the effects of many drawables in turn (the hit flashes): the first asks memory
    /// for what of the drawable says where its copy is, the second, once that has come, for the part of the copy
    /// that RefreshEffects writes. A drawable that is not attached asks for nothing more.
    static void FetchPlace(const Drawable& drawable);
    static void FetchEffectsLine(const Drawable& drawable);
    /// The attached drawables by layer, order and attach order; valid until the next change. Made from the slots'
    /// order when asked for, which only tests do.
    const std::vector<Drawable*>& Sorted();
    /// The same order as the slots of the drawables, whose walk data `DrawnAt` gives; valid until the next change.
    const std::vector<uint32_t>& SortedSlots();
    const Drawn& DrawnAt(uint32_t slot) const { return _drawn[slot]; }
    const DrawnRest& DrawnRestAt(uint32_t slot) const { return _rest[slot]; }
    /// The same by slot, for a walk over many.
    const Drawn* DrawnLines() const { return _drawn.data(); }
    const DrawnRest* DrawnRests() const { return _rest.data(); }
    size_t Count() const { return _count; }
    /// Slots held, the drawables and the holes they left; at most about twice `Count()` once past a few dozen.
    size_t SlotCount() const { return _items.size(); }

private:
    /// A drawable's place in the draw order, as its keys stood when last read: its layer and order (a group's order
    /// for a member) as one unsigned number that compares as the pair does, then the sequence of the drawable or its
    /// group, then a member's own order and the drawable's own sequence, which tell members of one group apart.
    struct SortEntry {
        uint64_t layerAndOrder;
        uint64_t sequence;
        uint64_t own;
        const SortingGroup::State* group; // whose order is in `layerAndOrder`; held alive by the drawable
        int inner;
        uint32_t slot;
    };

    /// An attached drawable (null once detached), when it was attached, and whether its keys are to be read again
    /// (also once it is detached). Where its entry stands in `_sorting` is in `_places`.
    struct Slot {
        Drawable* drawable;
        uint64_t sequence;
        bool changed;
    };
    static constexpr uint32_t NoPlace = ~0u;

    static constexpr size_t MinCompactSize = 64;
    void Compact();
    void Copy(uint32_t slot, const Drawable& drawable);
    static SortEntry EntryOf(const Drawable& drawable, uint64_t sequence, uint32_t slot);
    static bool Less(const SortEntry& x, const SortEntry& y);
    /// Each returns the first place whose entry may differ from the last order's (the end when none does); the
    /// first also says whether the groups' orders were read again.
    size_t KeepUnchanged(bool& regrouped);
    size_t TakeOutMoved();
    size_t MergeMoved();

    std::vector<Slot> _items; // attach order, with holes where drawables left
    std::vector<Drawn> _drawn; // by slot, as `_items`
    std::vector<DrawnRest> _rest; // by slot, as `_items`
    std::vector<uint32_t> _changed; // slots whose keys changed, or whose drawables left, since the last order
    // Where each slot's entry stands in `_sorting` after the last order (`NoPlace` without one), by slot: four bytes
    // a drawable, so that the places written from the first that moved stay within a few lines of memory.
    std::vector<uint32_t> _places;
    std::vector<uint32_t> _sortedSlots; // the slots of `_sorting`, in its order
    std::vector<Drawable*> _order; // the drawables of `_sortedSlots`, as of `_orderGeneration`
    // The entries in the last order, and those taken out of it; kept so that sorting does not allocate.
    std::vector<SortEntry> _sorting, _moved;
    std::vector<uint32_t> _renumbered; // Compact's old slot to new
    size_t _count = 0;
    bool _compacted = false; // since the last order, so that its entries no longer stand where they stood
    uint64_t _sortedGeneration = ~0ull;
    uint64_t _orderGeneration = ~0ull;
    uint64_t _groupOrders = 0; // the groups' orders that the entries hold (see Detail::GroupOrderGeneration)
};

} // namespace Engine
