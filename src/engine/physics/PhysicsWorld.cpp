#include "engine/physics/PhysicsWorld.h"

#include "engine/base/CachedCast.h"
#include "engine/base/ErrorBoundary.h"
#include "engine/base/FrameLoop.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <array>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_polygon_shape.h>
#include <cmath>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <limits>
#include <memory>
#include <utility>

namespace Engine {

namespace Detail {
/// The components version last handed to any node (see `Node::ComponentsVersion`).
uint64_t LastComponentsVersion() noexcept;
} // namespace Detail

namespace {

/// A collider's place for one step, in Box2D's terms. What a step's pair test reads comes first. A polygon's outline,
/// several cache lines long, lies elsewhere, so that the circles that make up a crowd take little memory.
struct Placed {
    b2AABB bounds;
    ColliderShape::Kind kind = ColliderShape::Kind::Circle;
    bool valid = false;
    b2CircleShape circle;
    std::unique_ptr<b2PolygonShape> polygon; // for a polygon, once placed with three points or more

    const b2Shape& Shape() const
    {
        if (kind == ColliderShape::Kind::Circle)
            return circle;
        return *polygon;
    }
};

/// A pair of colliders by id: the lower in the high half, the higher in the low half, so that keys order as the
/// pairs of ids do, by one compare.
using ContactKey = uint64_t;

constexpr ContactKey KeyOf(uint32_t low, uint32_t high)
{
    return (uint64_t(low) << 32) | high;
}

/// A collider in the world with its place as of the last sync. Entries lie together in blocks that never move (see
/// `EntryPool`), so that the sweep lists and the contacts can point at them and a step's walks read few pages; one
/// taken out of the world during a step or a query stays as it is, out of the world, until that walk is over. What a
/// step's pair test reads fills its first cache line.
struct alignas(64) Entry {
    uint32_t id = 0;
    Placed placed;
    // What a step reads of both sides of every contact, whether a call would reach anyone (`inWorld`, node and the
    // quiet calls), shares one cache line.
    bool inWorld = false; // false once out of the world
    // The calls (`ITriggerHandler2D::Call` bits) that every handler on `handlers` was last found to ignore, and the
    // node's components version then (0 before). While the node's version is still that one, such a call would reach
    // nobody, so a step passes the entry over.
    uint8_t quietCalls = 0;
    int layer = 0; // the sweep list it is in
    uint64_t quietAt = 0;
    // The collider, its node and its handlers. A collider leaves the world before its memory goes, so while the entry
    // is in the world they can be read without asking `collider`.
    Collider2D* raw = nullptr;
    Node* node = nullptr;
    Detail::TriggerHandlers* handlers = nullptr;
    uint64_t handlersChecked = 0; // the `State::unchanged` mark at which `handlers` was last found to hold
    Ref<Collider2D> collider;

    /// Whether its collider is alive; for an entry in the world, without reaching for the handle.
    bool Alive() const { return inWorld ? !raw->IsDestroyed() : bool(collider); }
};
static_assert(sizeof(Entry) == 128, "a pair test reads an entry's first line, a call's check its second");

/// An entry in the world's list by id, beside what a sync reads of every collider, so that a sync walks one array and
/// reaches for the entry only when its collider moved. The collider tells the world when it takes another layer or
/// outline, so a sync reads of it only whether it is destroyed: a moved circle is placed from its node and the outline
/// kept here, and only a moved polygon asks its collider.
struct Slot {
    uint32_t id = 0;
    int layer = 0; // the entry's
    uint64_t placedTransform = 0; // the node's transform version it was placed at
    bool changed = false; // the collider took another layer or outline since it was placed
    bool circle = false; // a circle collider, of `offset` and `radius` in its node's space as of its last change
    Collider2D* raw = nullptr; // the entry's
    Node* node = nullptr;
    Entry* entry = nullptr;
    glm::vec2 offset { 0, 0 };
    float radius = 0;
};

/// A pair of entries that overlap, by key; what a step finds and what the world remembers between steps. Plain, so
/// that finding, sorting and comparing them costs no reference counts.
struct Contact {
    ContactKey key;
    Entry* a;
    Entry* b;
    bool operator<(const Contact& other) const { return key < other.key; }
};

/// The world's entries, in blocks of a fixed count that stay where they are until the world goes; an entry given back
/// is handed out again, emptied, by a later `Take`.
class EntryPool {
public:
    Entry& Take()
    {
        if (_free.empty()) {
            _blocks.push_back(std::make_unique<Entry[]>(BlockSize));
            Entry* block = _blocks.back().get();
            for (size_t i = BlockSize; i-- > 0;)
                _free.push_back(&block[i]);
        }
        Entry& entry = *_free.back();
        _free.pop_back();
        return entry;
    }
    void Give(Entry& entry)
    {
        entry = Entry();
        _free.push_back(&entry);
    }

private:
    static constexpr size_t BlockSize = 64;
    std::vector<std::unique_ptr<Entry[]>> _blocks;
    std::vector<Entry*> _free;
};

constexpr int LayerCount = 32;
// A sync closes the gaps in the list by id once they are at least one slot in this many.
constexpr size_t GapShare = 4;

/// An entry's bounds in its layer's sweep list. An entry without a valid outline (or with bounds that are not
/// numbers) lies past every other, meeting nothing.
struct Box {
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    Entry* entry = nullptr;
};

/// A layer's entries by left edge for a step's sweep: a step pairs only the lists of layers that meet and never walks
/// the pairs of a crowd whose layers do not. The list keeps its order from step to step, so that sorting it again costs
/// about one pass while things move a little. Queries, a few a frame at most, walk the world's list by id instead, so
/// that no other structure has to follow every collider that moves.
struct LayerList {
    size_t count = 0; // the entries in the world
    // The boxes of entries taken out of the world since the list was last swept, left in place: taking out a collider
    // then costs no search of the list, and a step drops them all in the pass before its sort.
    size_t stale = 0;
    std::vector<Box> sweep;
};

struct State {
    std::array<std::unique_ptr<LayerList>, LayerCount> layers;
    EntryPool entries;
    // By id, so every walk is in a stable order. A collider taken out leaves a gap, a slot without an entry that
    // keeps its id, so that taking many out (the shots of a volley) slides the list once, when a sync closes the gaps,
    // not once each; until then every walk passes gaps over, and the collider added again fills its own. A sync closes
    // them only once they are a good share of the list: a pooled shot, switched off at its hit and on at its next
    // firing, mostly finds its gap still there and slides nothing either way.
    std::vector<Slot> slots;
    size_t gaps = 0;
    std::vector<Contact> contacts; // by key
    std::array<uint32_t, LayerCount> matrix = Filled();
    int64_t steps = 0;
    // Advanced at the start of every step and after every handler call: while it stands, no code has run that could
    // have added a component anywhere, so a list of handlers found to hold still holds.
    uint64_t unchanged = 1;
    bool installed = false;
    std::optional<int> pointerLayer;
    LayerMask pointerMask = AllLayers;
    bool pointerInstalled = false;
    // The last components version (`Detail::LastComponentsVersion`) at which both sides of every contact the world
    // keeps were read for stays, or 0; and the keys of those contacts with a side that may hear them (one that
    // listens, or has yet to show that it ignores them), in order. While the version stands, no node has gained or
    // lost a component since, so a step's stays, all among the kept contacts, would reach nobody but through those:
    // the step passes the others over without reading them.
    uint64_t staysReadAt = 0;
    std::vector<ContactKey> heardStays;
    // Walks in progress that hold entries (a step's calls, a query's visits); while any is, entries taken out of the
    // world wait in `retired` instead of going.
    int walking = 0;
    std::vector<Entry*> retired;
    // Entries taken out of the world since the last step began. Their boxes lie in the sweep lists and their contacts
    // among the kept ones until the step drops both, so that taking a collider out reads neither; until then they
    // stay in memory, out of the world, and no collider added meanwhile is handed one of them.
    std::vector<Entry*> withdrawn;
    // At least the colliders in the world whose pulse has yet to end, so that a step without any looks at none.
    size_t pulsing = 0;

    // Storage kept from step to step, so that a steady step allocates nothing. Each is moved out while in use, so a
    // call made from a callback gets a fresh one.
    std::vector<Contact> spareContacts, spareExits, spareEnters, spareStays, spareSorted;
    std::vector<ContactKey> spareHeard;
    std::vector<Entry*> spareFound;
    std::vector<uint32_t> spareIds, spareNear;
    std::vector<Ref<Collider2D>> sparePulsed;

    State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    // Colliders that outlive the world (at exit) must not reach for it.
    ~State() { gone = true; }
    static inline bool gone = false;

    static std::array<uint32_t, LayerCount> Filled()
    {
        std::array<uint32_t, LayerCount> all {};
        all.fill(AllLayers);
        return all;
    }

    LayerList& Layer(int layer)
    {
        std::unique_ptr<LayerList>& list = layers[size_t(layer)];
        if (!list)
            list = std::make_unique<LayerList>();
        return *list;
    }
    /// The layers that hold colliders now.
    LayerMask Occupied() const
    {
        LayerMask occupied = 0;
        for (int layer = 0; layer < LayerCount; ++layer)
            if (layers[size_t(layer)] && layers[size_t(layer)]->count > 0)
                occupied |= 1u << uint32_t(layer);
        return occupied;
    }
    /// Where the entry of `id` is or would go.
    std::vector<Slot>::iterator Seek(uint32_t id)
    {
        return std::lower_bound(
            slots.begin(), slots.end(), id, [](const Slot& slot, uint32_t key) { return slot.id < key; });
    }
    Entry* Find(uint32_t id)
    {
        const auto it = Seek(id);
        return it != slots.end() && it->id == id ? it->entry : nullptr; // a gap's is null
    }
};

State& S()
{
    static State state;
    return state;
}

/// Marks a walk that holds entries for the length of a scope; the entries taken out meanwhile go once the last ends.
class Walking {
public:
    Walking() { ++S().walking; }
    ~Walking()
    {
        State& state = S();
        if (--state.walking > 0)
            return;
        for (Entry* entry : state.retired)
            state.entries.Give(*entry);
        state.retired.clear();
    }
    Walking(const Walking&) = delete;
    Walking& operator=(const Walking&) = delete;
};

/// Takes a spare buffer for the length of a scope, emptied, and gives it back afterwards.
template <typename T> class Borrowed {
public:
    explicit Borrowed(std::vector<T>& spare)
        : _spare(spare)
        , _items(std::move(spare))
    {
        _items.clear();
    }
    ~Borrowed()
    {
        _items.clear();
        _spare = std::move(_items);
    }
    Borrowed(const Borrowed&) = delete;
    Borrowed& operator=(const Borrowed&) = delete;

    std::vector<T>& operator*() { return _items; }
    std::vector<T>* operator->() { return &_items; }

private:
    std::vector<T>& _spare;
    std::vector<T> _items;
};

b2Vec2 ToB2(glm::vec2 v)
{
    return { v.x, v.y };
}

/// Asks for what a sync reads of a node: its active flag and transform version, and for a moved collider its lossy
/// scale and world. The scale lies with the local placement in the node's last cache line.
void AskForNode(const Node* node)
{
    node->AskForWorld();
    __builtin_prefetch(reinterpret_cast<const char*>(node) + sizeof(Node) - 1);
}

/// Asks for a node's first two cache lines, where its components version lies with its list of components; only a
/// hint, so harmless if the node has gone.
void AskForNodeHead(const Node* node)
{
    __builtin_prefetch(node);
    __builtin_prefetch(reinterpret_cast<const char*>(node) + 64);
}

/// Whether Box2D can make a polygon of the first `count` of `points`, a convex outline counter-clockwise: it merges
/// corners closer than half its linear slop, in the order given, and needs three corners left that enclose an area,
/// and stops the program otherwise. The area is asked with a margin for its rounding.
bool Settable(const std::array<b2Vec2, b2_maxPolygonVertices>& points, size_t count)
{
    constexpr float Weld = (0.5f * b2_linearSlop) * (0.5f * b2_linearSlop);
    std::array<b2Vec2, b2_maxPolygonVertices> kept;
    size_t corners = 0;
    for (size_t i = 0; i < count; ++i) {
        const b2Vec2 point = points[i];
        if (!std::isfinite(point.x) || !std::isfinite(point.y))
            return false;
        bool apart = true;
        for (size_t j = 0; j < corners && apart; ++j)
            apart = !(b2DistanceSquared(point, kept[j]) < Weld);
        if (apart)
            kept[corners++] = point;
    }
    if (corners < 3)
        return false;
    double area = 0;
    for (size_t i = 1; i + 1 < corners; ++i) {
        const double ax = double(kept[i].x) - kept[0].x, ay = double(kept[i].y) - kept[0].y;
        const double bx = double(kept[i + 1].x) - kept[0].x, by = double(kept[i + 1].y) - kept[0].y;
        area += 0.5 * (ax * by - ay * bx);
    }
    return area > 8.0 * b2_epsilon;
}

/// Takes `outline`, a collider's outline in world space, into `placed`. An outline that Box2D cannot take, too small
/// or too thin (a box scaled to nothing) or not in numbers, meets nothing, as one of fewer than three points.
void Place(const ColliderShape& outline, Placed& placed)
{
    placed.kind = outline.kind;
    placed.valid = false;
    if (outline.kind == ColliderShape::Kind::Circle) {
        placed.circle.m_p = ToB2(outline.center);
        placed.circle.m_radius = std::max(outline.radius, 0.0f);
        placed.valid = true;
    } else if (outline.points.size() >= 3) {
        std::array<b2Vec2, b2_maxPolygonVertices> points;
        for (size_t i = 0; i < outline.points.size(); ++i)
            points[i] = ToB2(outline.points[i]);
        if (Settable(points, outline.points.size())) {
            if (!placed.polygon)
                placed.polygon = std::make_unique<b2PolygonShape>();
            placed.polygon->Set(points.data(), int32(outline.points.size()));
            placed.polygon->m_radius = 0;
            placed.valid = true;
        }
    }
    if (placed.valid) {
        placed.Shape().ComputeAABB(&placed.bounds, b2Transform(b2Vec2(0, 0), b2Rot(0)), 0);
    } else {
        const b2Vec2 at = outline.points.empty() ? ToB2(outline.center) : ToB2(outline.points[0]);
        placed.bounds.lowerBound = at;
        placed.bounds.upperBound = at;
    }
}

/// Places a collider where its node puts it now, into `placed`.
void Place(const Collider2D& collider, Placed& placed)
{
    Place(collider.WorldShape(), placed);
}

/// Keeps what a sync needs to place a moved circle without its collider.
void KeepOutline(Slot& slot, const Collider2D& collider)
{
    const auto* circle = dynamic_cast<const CircleCollider2D*>(&collider);
    slot.circle = circle != nullptr;
    if (circle) {
        slot.offset = circle->Offset();
        slot.radius = circle->Radius();
    }
}

/// Places a circle of `radius` about `offset` on `node` into `placed`: to the last bit what `Place` makes of the
/// outline that `CircleCollider2D::WorldCircle` gives for them, by the same sums in the same order, without making an
/// outline or calling out for the point, the scale and the bounds. A step places every circle that moved, hundreds of
/// them.
void PlaceCircle(const Node& node, glm::vec2 offset, float radius, Placed& placed)
{
    const glm::vec3 center(node.LocalToWorld() * glm::vec4(0.0f + offset.x, 0.0f + offset.y, 0.0f, 1.0f));
    const glm::vec3 scale = node.LossyScale();
    placed.kind = ColliderShape::Kind::Circle;
    placed.valid = true;
    placed.circle.m_p = b2Vec2(center.x, center.y);
    placed.circle.m_radius = std::max(std::abs(radius) * std::max(std::abs(scale.x), std::abs(scale.y)), 0.0f);
    // A circle's bounds as Box2D finds them under no transform.
    const b2Transform identity(b2Vec2(0, 0), b2Rot(0));
    const b2Vec2 at = identity.p + b2Mul(identity.q, placed.circle.m_p);
    const float reach = placed.circle.m_radius;
    placed.bounds.lowerBound.Set(at.x - reach, at.y - reach);
    placed.bounds.upperBound.Set(at.x + reach, at.y + reach);
}

/// Places a slot's collider where its node puts it now, into `placed`.
void Place(const Slot& slot, Placed& placed)
{
    if (slot.circle)
        PlaceCircle(*slot.node, slot.offset, slot.radius, placed);
    else
        Place(*slot.raw, placed);
}

/// Box2D's overlap test of two circles, to the last bit, without its general distance search: two centres closer
/// than its epsilon overlap, and otherwise the gap between the outlines must be below ten of them.
bool CirclesOverlap(const b2CircleShape& a, const b2CircleShape& b)
{
    const float dx = a.m_p.x - b.m_p.x, dy = a.m_p.y - b.m_p.y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    return distance < b2_epsilon || distance - (a.m_radius + b.m_radius) < 10.0f * b2_epsilon;
}

bool Overlaps(const Placed& a, const Placed& b)
{
    if (!a.valid || !b.valid || !b2TestOverlap(a.bounds, b.bounds))
        return false;
    if (a.kind == ColliderShape::Kind::Circle && b.kind == ColliderShape::Kind::Circle)
        return CirclesOverlap(a.circle, b.circle);
    const b2Transform identity(b2Vec2(0, 0), b2Rot(0));
    return b2TestOverlap(&a.Shape(), 0, &b.Shape(), 0, identity, identity);
}

bool InMask(const Collider2D& collider, LayerMask mask)
{
    return (mask >> uint32_t(collider.Layer())) & 1u;
}

bool LayersCollideNow(int a, int b)
{
    return (S().matrix[size_t(std::clamp(a, 0, LayerCount - 1))] >> std::clamp(b, 0, LayerCount - 1)) & 1u;
}

/// The entries among `mask`'s layers (as of the last sync) whose bounds meet `bounds`, lowest id first, into `found`.
/// Without `bounds`, every entry of those layers.
void QueryEntries(const std::optional<b2AABB>& bounds, LayerMask mask, std::vector<Entry*>& found)
{
    for (const Slot& slot : S().slots)
        if (slot.entry && ((mask >> uint32_t(slot.layer)) & 1u)
            && (!bounds || b2TestOverlap(slot.entry->placed.bounds, *bounds)))
            found.push_back(slot.entry);
}

/// Calls `visit` with the entries whose bounds meet `bounds` (all, without), lowest id first, until it returns false. A
/// visit may take colliders out of the world; those not yet visited are then skipped.
template <typename Visit> void QueryIds(const std::optional<b2AABB>& bounds, LayerMask mask, Visit&& visit)
{
    const Walking walking;
    Borrowed<uint32_t> ids(S().spareIds);
    {
        Borrowed<Entry*> found(S().spareFound);
        QueryEntries(bounds, mask, *found);
        for (const Entry* entry : *found)
            ids->push_back(entry->id);
    }
    for (uint32_t id : *ids) {
        Entry* entry = S().Find(id);
        if (!entry)
            continue;
        if (!visit(*entry))
            return;
    }
}

/// Whether an entry's collider is alive and takes part in the world (again, perhaps, under a new entry).
bool Live(const Entry& entry)
{
    return entry.Alive() && entry.raw->IsInWorld();
}

constexpr uint8_t AllCalls = ITriggerHandler2D::Enter | ITriggerHandler2D::Stay | ITriggerHandler2D::Exit;

void CountIgnored(Detail::TriggerHandlers& handlers)
{
    handlers.ignored = AllCalls;
    for (const Detail::TriggerHandlers::Handler& handler : handlers.list)
        handlers.ignored &= handler.ignored;
}

/// The trigger handlers of an entry's node, in component order, kept with the collider and found again only when the
/// node's components changed. Only the start of a call finds them, so a call's list stays as it began.
Detail::TriggerHandlers& HandlersOf(Entry& entry)
{
    Detail::TriggerHandlers& handlers = *entry.handlers;
    const uint64_t unchanged = S().unchanged;
    if (entry.handlersChecked == unchanged)
        return handlers;
    entry.handlersChecked = unchanged;
    const Node& node = *entry.node;
    if (node.ComponentsVersion() == handlers.componentsVersion)
        return handlers;
    handlers.componentsVersion = node.ComponentsVersion();
    handlers.list.clear();
    for (size_t i = 0, count = node.ComponentCount(); i < count; ++i) {
        Ref<Component> component = node.ComponentAt(i);
        Component* const raw = component.TryGet();
        if (auto* handler = CachedCast<ITriggerHandler2D>(raw))
            handlers.list.push_back({ std::move(component), raw, handler, handler->IgnoredCalls() });
    }
    CountIgnored(handlers);
    return handlers;
}

template <ITriggerHandler2D::Call call> void Deliver(ITriggerHandler2D& target, Collider2D& other)
{
    if constexpr (call == ITriggerHandler2D::Enter)
        target.OnTriggerEnter2D(other);
    else if constexpr (call == ITriggerHandler2D::Stay)
        target.OnTriggerStay2D(other);
    else
        target.OnTriggerExit2D(other);
}

/// Tells the trigger handlers of `self`'s node, as they are when the call begins, of `other`: those destroyed or
/// switched off by their turn are left out, those a handler adds wait for the next call, those that do not override
/// the call are passed over, and the rest is dropped once either collider leaves the world.
template <ITriggerHandler2D::Call call> void Tell(Entry& self, const Entry& other)
{
    if (!Live(self) || !Live(other))
        return;
    Detail::TriggerHandlers& handlers = HandlersOf(self);
    self.quietAt = handlers.componentsVersion;
    self.quietCalls = handlers.ignored;
    if (handlers.ignored & call)
        return;
    // Until a handler has run, the list holds just the node's components as they are now, which the node keeps in
    // memory: one torn down has left the node and its list, so a component is asked itself whether it is live, and
    // its handle only once code has run that may have taken it off and let it go.
    bool ran = false;
    for (size_t i = 0, count = handlers.list.size(); i < count; ++i) {
        // The collider is alive, so its list is too, and nothing finds it again before this call ends.
        if (ran && (!Live(self) || !Live(other)))
            return;
        Detail::TriggerHandlers::Handler& handler = handlers.list[i];
        if (handler.ignored & call)
            continue;
        const Component* component = ran ? handler.component.TryGet() : handler.raw;
        if (!component || !component->IsActiveAndEnabled())
            continue;
        ITriggerHandler2D* const target = handler.handler;
        Collider2D& with = *other.raw;
        ran = true;
        RunGuarded("trigger callback", [&] { Deliver<call>(*target, with); });
        ++S().unchanged;
        // A handler may have destroyed itself; one alive has shown whether it overrides the call.
        if (handler.component && target->IgnoredCalls() != handler.ignored) {
            handler.ignored = target->IgnoredCalls();
            CountIgnored(handlers);
        }
    }
}

/// Whether `call` to an entry would reach nobody: it is in the world and its node still has the components with which
/// every handler was found to ignore the call. Reads the entry and its node only, not the collider.
template <ITriggerHandler2D::Call call> bool Quiet(const Entry& entry)
{
    return entry.inWorld && (entry.quietCalls & call) && entry.quietAt != 0
        && entry.quietAt == entry.node->ComponentsVersion();
}

/// Asks for what raising a call reads of both sides of `contacts[i]`'s successors, as their entries and nodes lie all
/// over memory: the entries a few contacts ahead, and the nodes, whose addresses those entries hold by then, of the
/// next. For calls that most contacts' sides hear (`told`), it asks too for what telling a side reads, one step of
/// the chain a contact nearer: its collider and list of handlers three contacts ahead, the list's items two ahead,
/// and the first handler itself, which the call asks whether it is live and then calls, one ahead. Only hints, so
/// harmless for an entry taken out of the world or a component or node gone meanwhile; a list is looked up only
/// through an entry still in the world, whose collider lives.
template <bool told> void AskAhead(const std::vector<Contact>& contacts, size_t i)
{
    constexpr size_t Ahead = 4;
    const size_t count = contacts.size();
    if (i + Ahead < count) {
        const Contact& ahead = contacts[i + Ahead];
        __builtin_prefetch(&ahead.a->inWorld);
        __builtin_prefetch(&ahead.b->inWorld);
    }
    if constexpr (told) {
        if (i + 3 < count)
            for (const Entry* side : { contacts[i + 3].a, contacts[i + 3].b }) {
                __builtin_prefetch(side->raw);
                __builtin_prefetch(side->handlers);
            }
        if (i + 2 < count)
            for (const Entry* side : { contacts[i + 2].a, contacts[i + 2].b })
                if (side->inWorld && !side->handlers->list.empty())
                    __builtin_prefetch(side->handlers->list.data());
    }
    if (i + 1 < count) {
        const Contact& soon = contacts[i + 1];
        AskForNodeHead(soon.a->node);
        AskForNodeHead(soon.b->node);
        if constexpr (told)
            for (const Entry* side : { soon.a, soon.b })
                if (side->inWorld && !side->handlers->list.empty()) {
                    const char* const first = reinterpret_cast<const char*>(side->handlers->list.front().raw);
                    __builtin_prefetch(first);
                    __builtin_prefetch(first + 64);
                }
    }
}

/// Tells both sides of a contact, `a` first, leaving out a side that no handler wants the call for; most sides never
/// do (a unit hears nothing, a projectile only enters), and a crowd's contacts are mostly stays. Returns whether both
/// sides were left out.
template <ITriggerHandler2D::Call call> bool Raise(const Contact& contact)
{
    bool quiet = true;
    if (!Quiet<call>(*contact.a)) {
        quiet = false;
        Tell<call>(*contact.a, *contact.b);
    }
    if (!Quiet<call>(*contact.b)) {
        quiet = false;
        Tell<call>(*contact.b, *contact.a);
    }
    return quiet;
}

/// Takes an entry out of the sweep list of its layer now.
void Withdraw(Entry& entry)
{
    LayerList& layer = S().Layer(entry.layer);
    --layer.count;
    const auto box = std::find_if(
        layer.sweep.begin(), layer.sweep.end(), [&](const Box& candidate) { return candidate.entry == &entry; });
    if (box != layer.sweep.end())
        layer.sweep.erase(box);
}

/// Drops the boxes of entries out of the world from every sweep list that holds any.
void DropStaleBoxes()
{
    for (std::unique_ptr<LayerList>& list : S().layers)
        if (list && list->stale > 0) {
            std::erase_if(list->sweep, [](const Box& box) { return !box.entry->inWorld; });
            list->stale = 0;
        }
}

/// Lets the entries taken out of the world go, once no box or kept contact points at them; while a walk holds entries
/// they wait for it to end.
void ReleaseWithdrawn()
{
    State& state = S();
    for (Entry* entry : state.withdrawn) {
        if (state.walking > 0)
            state.retired.push_back(entry);
        else
            state.entries.Give(*entry);
    }
    state.withdrawn.clear();
}

/// Takes a collider's entry out of the world and leaves a gap in its slot. Its contacts end with no call: the next
/// step passes them over, and a contact of the same pair found then, with the collider added back, begins again.
void Erase(std::vector<Slot>::iterator it)
{
    State& state = S();
    Entry& entry = *it->entry;
    LayerList& layer = state.Layer(entry.layer);
    --layer.count;
    ++layer.stale;
    entry.inWorld = false;
    *it = Slot { .id = entry.id };
    ++state.gaps;
    state.withdrawn.push_back(&entry);
    // Many taken out with no step between (a scene torn down): their boxes and contacts go now, so that the memory
    // they hold does not grow without end.
    if (state.withdrawn.size() > std::max<size_t>(64, state.slots.size())) {
        std::erase_if(
            state.contacts, [](const Contact& contact) { return !contact.a->inWorld || !contact.b->inWorld; });
        DropStaleBoxes();
        ReleaseWithdrawn();
    }
}

/// Puts an entry into the sweep list of its collider's layer; the next step sorts it in.
void Insert(Entry& entry)
{
    LayerList& layer = S().Layer(entry.layer);
    entry.inWorld = true;
    ++layer.count;
    layer.sweep.push_back({ 0, 0, 0, 0, &entry });
}

/// Takes every entry's bounds of the last sync into its layer's list and sorts the list by left edge again: an
/// insertion sort, which moves only what overtook another since the last step.
void SortSweep(std::vector<Box>& sweep)
{
    constexpr float Far = std::numeric_limits<float>::infinity();
    // Each entry lies elsewhere in memory; asking for those a few boxes ahead hides most of the wait.
    constexpr size_t Ahead = 8;
    for (size_t i = 0, count = sweep.size(); i < count; ++i) {
        if (i + Ahead < count)
            __builtin_prefetch(&sweep[i + Ahead].entry->placed);
        Box& box = sweep[i];
        const Placed& placed = box.entry->placed;
        const b2AABB& bounds = placed.bounds;
        const bool usable = placed.valid && !std::isnan(bounds.lowerBound.x) && !std::isnan(bounds.upperBound.x)
            && !std::isnan(bounds.lowerBound.y) && !std::isnan(bounds.upperBound.y);
        if (usable)
            box = { bounds.lowerBound.x, bounds.upperBound.x, bounds.lowerBound.y, bounds.upperBound.y, box.entry };
        else
            box = { Far, -Far, Far, -Far, box.entry };
    }
    for (size_t i = 1; i < sweep.size(); ++i) {
        if (!(sweep[i].minX < sweep[i - 1].minX))
            continue;
        const Box moving = sweep[i];
        size_t j = i;
        for (; j > 0 && moving.minX < sweep[j - 1].minX; --j)
            sweep[j] = sweep[j - 1];
        sweep[j] = moving;
    }
}

/// Whether `b` lies wholly right of `a` or wholly above it, by the same sums as Box2D's bounds test, so that every
/// pair that test lets through gets past this one.
bool RightOf(const Box& b, const Box& a)
{
    return b.minX - a.maxX > 0.0f;
}
bool ApartInY(const Box& a, const Box& b)
{
    // Both compares, without a branch between them: whether they hold follows no pattern a guess could learn.
    return (b.minY - a.maxY > 0.0f) | (a.minY - b.maxY > 0.0f);
}

void AddContact(Entry& a, Entry& b, std::vector<Contact>& pairs)
{
    if (!Overlaps(a.placed, b.placed))
        return;
    if (a.id < b.id)
        pairs.push_back({ KeyOf(a.id, b.id), &a, &b });
    else
        pairs.push_back({ KeyOf(b.id, a.id), &b, &a });
}

/// Tests `box` against `others` from `from` on, up to the first that lies wholly right of it, and adds the pairs that
/// overlap, in list order. Most boxes that share its span in x lie apart in y, unforeseeably: so the span's boxes are
/// first noted, each by a store that the next overwrites unless it meets `box` in y, and only the noted ones are
/// tested.
void MeetAll(const Box& box, const std::vector<Box>& others, size_t from, std::vector<uint32_t>& near,
    std::vector<Contact>& pairs)
{
    const size_t count = others.size();
    if (near.size() < count + 1)
        near.resize(count + 1);
    size_t noted = 0;
    for (size_t k = from; k < count && !RightOf(others[k], box); ++k) {
        near[noted] = uint32_t(k);
        noted += !ApartInY(box, others[k]);
    }
    for (size_t n = 0; n < noted; ++n)
        AddContact(*box.entry, *others[near[n]].entry, pairs);
}

/// The overlapping pairs within one sorted list: each box meets those after it that start before it ends.
void SweepOne(const std::vector<Box>& boxes, std::vector<uint32_t>& near, std::vector<Contact>& pairs)
{
    for (size_t i = 0, count = boxes.size(); i < count; ++i)
        MeetAll(boxes[i], boxes, i + 1, near, pairs);
}

/// The overlapping pairs between two sorted lists: walked together by left edge, each box meets those of the other
/// list that start at or after it and before it ends, so every pair is found once.
void SweepTwo(
    const std::vector<Box>& a, const std::vector<Box>& b, std::vector<uint32_t>& near, std::vector<Contact>& pairs)
{
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].minX <= b[j].minX)
            MeetAll(a[i++], b, j, near, pairs);
        else
            MeetAll(b[j++], a, i, near, pairs);
    }
}

/// Sorts a step's pairs by key, a byte at a time from the lowest, passing over the bytes in which no two keys differ:
/// the ids of a crowd's colliders lie close together, so a few passes that only count and copy replace the many
/// unforeseeable compares of a general sort. Keys are unique, so the order is the one any sort gives.
void SortByKey(std::vector<Contact>& pairs)
{
    constexpr size_t Few = 32;
    if (pairs.size() < Few) {
        std::sort(pairs.begin(), pairs.end());
        return;
    }
    ContactKey differ = 0;
    for (const Contact& contact : pairs)
        differ |= contact.key ^ pairs.front().key;
    // The other buffer keeps its length from step to step: every pass writes each of its places before any is read,
    // so only places it never had are filled.
    std::vector<Contact> other = std::move(S().spareSorted);
    other.resize(pairs.size());
    for (uint32_t shift = 0; shift < 64; shift += 8) {
        if (((differ >> shift) & 0xFFu) == 0)
            continue;
        std::array<uint32_t, 256> starts {};
        for (const Contact& contact : pairs)
            ++starts[(contact.key >> shift) & 0xFFu];
        uint32_t sum = 0;
        for (uint32_t& start : starts)
            sum += std::exchange(start, sum);
        for (const Contact& contact : pairs)
            other[starts[(contact.key >> shift) & 0xFFu]++] = contact;
        pairs.swap(other);
    }
    S().spareSorted = std::move(other);
}

/// Every pair of colliders in the world that overlaps now and whose layers meet, sorted by key, into `pairs`. Each
/// pair of layers that meet is swept once.
void FindContacts(std::vector<Contact>& pairs)
{
    State& state = S();
    const LayerMask occupied = state.Occupied();
    LayerMask sorted = 0;
    Borrowed<uint32_t> near(state.spareNear);
    DropStaleBoxes();
    // The sync took every collider destroyed out of the world, and nothing has run since.
    for (int a = 0; a < LayerCount; ++a) {
        if (!((occupied >> uint32_t(a)) & 1u))
            continue;
        const LayerMask meets = state.matrix[size_t(a)] & occupied & ~((1u << uint32_t(a)) - 1u);
        for (int b = a; b < LayerCount && (meets >> uint32_t(b)) != 0; ++b) {
            if (!((meets >> uint32_t(b)) & 1u))
                continue;
            for (const int layer : { a, b })
                if (!((sorted >> uint32_t(layer)) & 1u)) {
                    SortSweep(state.layers[size_t(layer)]->sweep);
                    sorted |= 1u << uint32_t(layer);
                }
            if (a == b)
                SweepOne(state.layers[size_t(a)]->sweep, *near, pairs);
            else
                SweepTwo(state.layers[size_t(a)]->sweep, state.layers[size_t(b)]->sweep, *near, pairs);
        }
    }
    SortByKey(pairs);
}

} // namespace

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide)
{
    a = std::clamp(a, 0, LayerCount - 1);
    b = std::clamp(b, 0, LayerCount - 1);
    auto set = [&](int row, int column) {
        if (collide)
            S().matrix[row] |= 1u << column;
        else
            S().matrix[row] &= ~(1u << column);
    };
    set(a, b);
    set(b, a);
}

bool PhysicsWorld::LayersCollide(int a, int b)
{
    return LayersCollideNow(a, b);
}

int64_t PhysicsWorld::StepCount()
{
    return S().steps;
}

size_t PhysicsWorld::Count()
{
    return S().slots.size() - S().gaps;
}

void PhysicsWorld::Add(Collider2D& collider)
{
    State& state = S();
    if (!state.installed) {
        state.installed = true;
        FrameLoop::AddSystem(FramePhase::EarlyUpdate, 10, [] { Step(); });
    }
    if (collider._inWorld)
        return;
    if (collider._pulseUntilStep >= 0)
        ++state.pulsing;
    const auto at = state.Seek(collider.Id());
    Entry& entry = state.entries.Take();
    entry.id = collider.Id();
    entry.collider = Ref<Collider2D>(&collider);
    entry.raw = &collider;
    entry.node = &collider.GetNode();
    entry.handlers = &collider._triggerHandlers;
    entry.layer = collider.Layer();
    Place(collider, entry.placed);
    Insert(entry);
    collider._inWorld = true;
    Slot slot;
    slot.id = entry.id;
    slot.layer = entry.layer;
    slot.placedTransform = entry.node->TransformVersion();
    slot.raw = entry.raw;
    slot.node = entry.node;
    slot.entry = &entry;
    KeepOutline(slot, collider);
    if (at != state.slots.end() && at->id == slot.id) {
        *at = std::move(slot);
        --state.gaps;
    } else {
        state.slots.insert(at, std::move(slot));
    }
}

void PhysicsWorld::Changed(Collider2D& collider) noexcept
{
    if (!collider._inWorld || State::gone)
        return;
    State& state = S();
    if (const auto it = state.Seek(collider.Id()); it != state.slots.end() && it->id == collider.Id() && it->entry)
        it->changed = true;
}

void PhysicsWorld::Pulsing()
{
    ++S().pulsing;
}

void PhysicsWorld::Remove(Collider2D& collider)
{
    if (!collider._inWorld || State::gone)
        return;
    State& state = S();
    collider._inWorld = false;
    if (const auto it = state.Seek(collider.Id()); it != state.slots.end() && it->id == collider.Id() && it->entry)
        Erase(it);
}

void PhysicsWorld::SyncTransforms()
{
    State& state = S();
    // The moved nodes' worlds, made in one walk down the hierarchy rather than one read at a time.
    Node::SettleMoves();
    if (state.gaps > 0 && state.gaps * GapShare >= state.slots.size()) {
        std::erase_if(state.slots, [](const Slot& slot) { return !slot.entry; });
        state.gaps = 0;
    }
    // A collider leaves the world in its disable callback, which runs before it is destroyed (a live component's node
    // is held by the hierarchy until its teardown switches it off), or at the latest when its memory goes: so the
    // sync reads of each collider only its slot, its node and its entry, which lie elsewhere in memory; asking for
    // the node and the entry a few slots ahead hides most of the wait.
    constexpr size_t Ahead = 8;
    for (size_t i = 0; i < state.slots.size(); ++i) {
        if (i + Ahead < state.slots.size()) {
            if (const Slot& next = state.slots[i + Ahead]; next.entry) {
                AskForNode(next.node);
                __builtin_prefetch(&next.entry->placed.bounds);
            }
        }
        Slot& slot = state.slots[i];
        if (!slot.entry)
            continue;
        const bool changed = slot.changed;
        if (changed) {
            slot.changed = false;
            Collider2D& collider = *slot.raw;
            KeepOutline(slot, collider);
            if (collider.Layer() != slot.layer) {
                Entry& entry = *slot.entry;
                Withdraw(entry);
                entry.layer = slot.layer = collider.Layer();
                Insert(entry);
            }
        }
        // What did not move keeps its place.
        const uint64_t transform = slot.node->TransformVersion();
        if (transform == slot.placedTransform && !changed)
            continue;
        Place(slot, slot.entry->placed);
        slot.placedTransform = transform;
    }
}

void PhysicsWorld::Step()
{
    State& state = S();
    ++state.steps;
    SyncTransforms();
    ++state.unchanged;
    // The step's lists point at entries; those taken out of the world by a handler stay in memory until it ends.
    const Walking walking;

    std::vector<Contact> now = std::move(state.spareContacts);
    now.clear();
    FindContacts(now);

    Borrowed<Contact> exits(state.spareExits), enters(state.spareEnters), stays(state.spareStays);
    const std::vector<Contact>& before = state.contacts;
    // A kept contact with a side taken out of the world since ends with no call; the same pair found now, under the
    // entry of a collider added back, begins again.
    for (size_t i = 0, j = 0; i < before.size() || j < now.size();) {
        if (j == now.size() || (i < before.size() && before[i].key < now[j].key)) {
            const Contact& gone = before[i++];
            if (gone.a->inWorld && gone.b->inWorld)
                exits->push_back(gone);
        } else if (i == before.size() || now[j].key < before[i].key) {
            enters->push_back(now[j++]);
        } else {
            const Contact& kept = before[i++];
            const Contact& found = now[j++];
            if (kept.a == found.a && kept.b == found.b)
                stays->push_back(found);
            else
                enters->push_back(found);
        }
    }
    std::swap(state.contacts, now);
    now.clear();
    state.spareContacts = std::move(now);
    ReleaseWithdrawn();

    for (size_t i = 0; i < exits->size(); ++i) {
        AskAhead<true>(*exits, i);
        Raise<ITriggerHandler2D::Exit>((*exits)[i]);
    }
    for (size_t i = 0; i < enters->size(); ++i) {
        AskAhead<true>(*enters, i);
        Raise<ITriggerHandler2D::Enter>((*enters)[i]);
    }

    // The contacts kept for the next step, this step's stays and enters, with a side that may hear stays, as of the
    // components version after the enters; a call that runs meanwhile may add a component and void the list.
    const uint64_t components = Detail::LastComponentsVersion();
    const int64_t step = state.steps;
    std::vector<ContactKey> heardBefore = std::move(state.heardStays);
    std::vector<ContactKey> heard = std::move(state.spareHeard);
    heard.clear();
    if (state.staysReadAt != 0 && state.staysReadAt == components) {
        // Only the stays that were heard last step can be heard now.
        auto from = stays->begin();
        for (const ContactKey key : heardBefore) {
            from = std::lower_bound(
                from, stays->end(), key, [](const Contact& contact, ContactKey k) { return contact.key < k; });
            if (from == stays->end())
                break;
            if (from->key == key && !Raise<ITriggerHandler2D::Stay>(*from))
                heard.push_back(key);
        }
    } else {
        for (size_t i = 0, count = stays->size(); i < count; ++i) {
            AskAhead<false>(*stays, i);
            if (!Raise<ITriggerHandler2D::Stay>((*stays)[i]))
                heard.push_back((*stays)[i].key);
        }
    }
    // The enters' sides were read just now.
    const size_t heardStaying = heard.size();
    for (const Contact& contact : *enters)
        if (!Quiet<ITriggerHandler2D::Stay>(*contact.a) || !Quiet<ITriggerHandler2D::Stay>(*contact.b))
            heard.push_back(contact.key);
    if (heardStaying > 0 && heard.size() > heardStaying)
        std::sort(heard.begin(), heard.end());
    // A step run from a call has kept contacts of its own.
    state.staysReadAt = state.steps == step && Detail::LastComponentsVersion() == components ? components : 0;
    state.heardStays = std::move(heard);
    heardBefore.clear();
    state.spareHeard = std::move(heardBefore);

    if (state.pulsing == 0)
        return;
    state.pulsing = 0;
    Borrowed<Ref<Collider2D>> pulsed(state.sparePulsed);
    for (const Slot& slot : state.slots) {
        if (!slot.entry || slot.raw->IsDestroyed() || slot.raw->_pulseUntilStep < 0)
            continue;
        if (slot.raw->_pulseUntilStep <= state.steps)
            pulsed->push_back(slot.entry->collider);
        else
            ++state.pulsing;
    }
    for (const Ref<Collider2D>& collider : *pulsed) {
        collider->_pulseUntilStep = -1;
        collider->SetEnabled(false);
    }
}

std::vector<Ref<Collider2D>> PhysicsWorld::OverlapPointAll(glm::vec2 point, LayerMask mask)
{
    std::vector<Ref<Collider2D>> found;
    // Every layer: a collider's layer may have changed since the last sync. Every entry, too, as the point test alone
    // decides.
    QueryIds(std::nullopt, AllLayers, [&](const Entry& entry) {
        const Ref<Collider2D>& collider = entry.collider;
        if (collider && InMask(*collider, mask)) {
            const Placed& placed = entry.placed;
            if (placed.valid && placed.Shape().TestPoint(b2Transform(b2Vec2(0, 0), b2Rot(0)), ToB2(point)))
                found.push_back(collider);
        }
        return true;
    });
    return found;
}

Ref<Collider2D> PhysicsWorld::OverlapPoint(glm::vec2 point, LayerMask mask)
{
    std::vector<Ref<Collider2D>> all = OverlapPointAll(point, mask);
    return all.empty() ? Ref<Collider2D>() : all.front();
}

int PhysicsWorld::Overlap(const Collider2D& collider, LayerMask mask, const std::function<bool(Collider2D&)>& visit)
{
    SyncTransforms();
    Placed self;
    Place(collider, self);
    int visited = 0;
    QueryIds(self.bounds, mask, [&](const Entry& entry) {
        const Ref<Collider2D> other = entry.collider;
        if (!other || other.Get() == &collider || !InMask(*other, mask) || !Overlaps(self, entry.placed))
            return true;
        ++visited;
        return visit(*other.Get());
    });
    return visited;
}

int PhysicsWorld::OverlapCircle(
    glm::vec2 center, float radius, LayerMask mask, const std::function<bool(Collider2D&)>& visit)
{
    SyncTransforms();
    Placed self;
    self.circle.m_p = ToB2(center);
    self.circle.m_radius = std::max(radius, 0.0f);
    self.valid = true;
    self.circle.ComputeAABB(&self.bounds, b2Transform(b2Vec2(0, 0), b2Rot(0)), 0);
    int visited = 0;
    QueryIds(self.bounds, mask, [&](const Entry& entry) {
        const Ref<Collider2D> other = entry.collider;
        if (!other || !InMask(*other, mask) || !Overlaps(self, entry.placed))
            return true;
        ++visited;
        return visit(*other.Get());
    });
    return visited;
}

int PhysicsWorld::PointerDown(glm::vec2 worldPoint, LayerMask mask)
{
    const std::vector<Ref<Collider2D>> hits = OverlapPointAll(worldPoint, mask);
    for (const Ref<Collider2D>& collider : hits) {
        if (!collider)
            continue;
        for (Ref<IColliderPointerHandler>& handler : collider->GetNode().GetComponents<IColliderPointerHandler>()) {
            const Ref<Component> component = RefCast<Component>(handler.GetObject());
            if (component && component->IsActiveAndEnabled())
                RunGuarded("collider pointer-down", [&] { handler->OnColliderPointerDown(worldPoint); });
        }
    }
    return int(hits.size());
}

void PhysicsWorld::SendPointerDownsFromLayer(int layer, LayerMask mask)
{
    State& state = S();
    state.pointerLayer = layer;
    state.pointerMask = mask;
    UI::EventSystem::Install();
    if (state.pointerInstalled)
        return;
    state.pointerInstalled = true;
    FrameLoop::AddSystem(FramePhase::EarlyUpdate, -80, [] {
        const State& now = S();
        if (!now.pointerLayer || !UI::EventSystem::PointerDownThisFrame())
            return;
        const glm::vec2 canvas = UI::Canvas::Screen().PixelToCanvas(Input::PointerPosition());
        Affine2 view;
        if (const Renderer* renderer = Renderer::Current())
            view = renderer->LayerView(*now.pointerLayer);
        const float determinant = view.a * view.d - view.b * view.c;
        if (determinant == 0)
            return;
        const glm::vec2 local = canvas - glm::vec2(view.tx, view.ty);
        const glm::vec2 world { (view.d * local.x - view.c * local.y) / determinant,
            (-view.b * local.x + view.a * local.y) / determinant };
        PointerDown(world, now.pointerMask);
    });
}

void PhysicsWorld::Reset()
{
    State& state = S();
    state.pointerLayer.reset();
    for (const Slot& slot : state.slots) {
        if (!slot.entry)
            continue;
        if (Collider2D* raw = slot.entry->collider.TryGet())
            raw->_inWorld = false;
        state.entries.Give(*slot.entry);
    }
    state.layers = {};
    state.slots.clear();
    state.gaps = 0;
    state.contacts.clear();
    ReleaseWithdrawn();
    state.staysReadAt = 0;
    state.heardStays.clear();
    state.matrix = State::Filled();
    state.pulsing = 0;
}

} // namespace Engine
