#include "engine/scene/Node.h"

#include "engine/base/SmallBlocks.h"
#include "engine/scene/HierarchyObserver.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <iterator>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <type_traits>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace Engine {
namespace {

constexpr float DegreesToRadians = 0.017453292519943295f;
constexpr float RadiansToDegrees = 57.29577951308232f;

/// Four floats worked on side by side: a column of a world.
typedef float Lanes __attribute__((vector_size(16)));
static_assert(sizeof(Lanes) == sizeof(glm::vec4));

Lanes LoadLanes(const glm::vec4& column)
{
    Lanes lanes;
    std::memcpy(&lanes, &column, sizeof lanes);
    return lanes;
}

void StoreLanes(glm::vec4& column, Lanes lanes)
{
    std::memcpy(&column, &lanes, sizeof lanes);
}

// Z first, then X, then Y, each about the parent's axes.
glm::quat FromEuler(glm::vec3 degrees)
{
    const glm::vec3 r = degrees * DegreesToRadians;
    // A turn about z alone, as every part of a 2D body turns: the turns of zero about y and x are the identity to
    // the bit, (1, +0, +0, +0), and the identity times the turn about z is that turn with its zeros made positive,
    // the sine's too, so it is written as such rather than multiplied out; the numbers are the same to the bit.
    if (std::bit_cast<uint32_t>(r.x) == 0 && std::bit_cast<uint32_t>(r.y) == 0) {
        const float half = r.z * 0.5f;
        const float sine = std::sin(half);
        return { std::cos(half), 0.0f, 0.0f, sine == 0.0f ? 0.0f : sine };
    }
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0))
        * glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

float Wrap360(float degrees)
{
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0)
        wrapped += 360.0f;
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

glm::vec3 ToEuler(glm::quat rotation)
{
    // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX), y, z;
    if (std::abs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return { Wrap360(x * RadiansToDegrees), Wrap360(y * RadiansToDegrees), Wrap360(z * RadiansToDegrees) };
}

// Bit for bit: -0 over 0 changes the matrix's bits, while a value set again changes nothing.
template <typename Value> bool SameBits(const Value& a, const Value& b)
{
    return std::memcmp(&a, &b, sizeof(Value)) == 0;
}

// The rotation of a node that is not turned, to the bit.
constexpr glm::quat Unturned(1.0f, 0.0f, 0.0f, 0.0f);

HierarchyObserver g_hierarchyObserver = nullptr;
uint64_t g_hierarchyMoves = 0;

// The nodes whose change the observer is told of once their subtrees' components are enabled, innermost last.
std::vector<Node*>& PendingChanges()
{
    static std::vector<Node*> pending;
    return pending;
}

/// Names a node as a change the observer is told of next while its subtree is switched on or off.
class PendingChange {
public:
    explicit PendingChange(Node& node) { PendingChanges().push_back(&node); }
    ~PendingChange() { PendingChanges().pop_back(); }
    PendingChange(const PendingChange&) = delete;
    PendingChange& operator=(const PendingChange&) = delete;
};

// The active nodes that moved, and those made by a read whose children may be stale, in the order they were listed; a
// node taken off or destroyed leaves a null. Plain data, set up before any code runs and never freed: a node destroyed
// at exit still takes itself off, and a listing, which every move of a crowd makes, is a store and a count.
struct MovedList {
    Node** nodes = nullptr;
    size_t size = 0;
    size_t capacity = 0;
};
constinit MovedList g_moved;

// Never freed, like the list of moved nodes.
std::vector<Owned<Node>>& RefreshingChildren()
{
    static auto* children = new std::vector<Owned<Node>>();
    return *children;
}

// The nodes of the first depth of the batched settle: kept, so a steady frame allocates nothing.
std::vector<Node*>& SettleDepth()
{
    static auto* nodes = new std::vector<Node*>();
    return *nodes;
}

// The nodes of a depth below the first, written a child at a time through a pointer of the writer's own, which a
// vector's end would not let it keep in a register: two, for a depth and the one below it, kept like the first.
struct SettleLevel {
    std::unique_ptr<Node*[]> nodes;
    size_t capacity = 0;

    /// Room for `needed` nodes in all, between settles: what it held is not kept, and the slots are left unset.
    void Grow(size_t needed)
    {
        const size_t grown = std::max(needed, 2 * capacity);
        nodes.reset(new Node*[grown]);
        capacity = grown;
    }
};
std::array<SettleLevel, 2>& SettleLevels()
{
    static auto* levels = new std::array<SettleLevel, 2>();
    return *levels;
}
std::vector<Node*>& SettleWaiting()
{
    static auto* nodes = new std::vector<Node*>();
    return *nodes;
}

size_t g_listed = 0; // the entries of the list of moved nodes that are not holes
size_t g_nodeCount = 0; // the nodes that live
uint64_t g_worldVersions = 0;
uint64_t g_componentVersions = 0;

// The inverses of the last few worlds asked for, by version (unique in the process), so the children of one parent
// placed in world space one after another invert its world once.
struct WorldInverse {
    uint64_t version = 0;
    glm::mat4 inverse { 1 };
};
WorldInverse g_inverses[4];
size_t g_nextInverse = 0;

const glm::mat4& InverseOf(const glm::mat4& world, uint64_t version)
{
    for (const WorldInverse& cached : g_inverses)
        if (cached.version == version)
            return cached.inverse;
    WorldInverse& slot = g_inverses[g_nextInverse];
    g_nextInverse = (g_nextInverse + 1) % std::size(g_inverses);
    slot = { version, glm::inverse(world) };
    return slot.inverse;
}

// Under a sanitizer its allocator makes the nodes too, so that it sees every one.
#if !MORVANE_SANITIZER_ALLOCATOR
// The memory of nodes: large slabs cut into blocks of one node each, handed out in order, a freed block first. The
// nodes of a template copy are made one after another, so they lie together, and the hot lines of thousands of nodes
// sit on a handful of large pages instead of thousands of small ones spread among their components. A slab is never
// given back: pooled copies keep their nodes for the whole run. Nodes are made and freed on the main thread, but the
// lock keeps a stray one elsewhere safe, and costs nothing next to building a node.
//
// The kernel clears a large page on its first touch, and may first compact memory to find one, which took 4 ms of a
// battle's frame when a template copy began a slab. A thread of the blocks' own has the next slab made while the one
// in use fills, as the small blocks have their regions ahead made, so that the frame that begins it does not wait.
class NodeBlocks {
public:
    NodeBlocks()
    {
#if defined(__linux__)
        // The first slab that the thread makes is the second one used: the first node maps the first.
        _spareWanted = true;
        try {
            std::thread([this] { MakeSparesAhead(); }).detach();
        } catch (...) {
            _spareWanted = false; // then each slab is made by the first node of it
        }
#endif
    }

    static constexpr size_t Block = (sizeof(Node) + alignof(Node) - 1) / alignof(Node) * alignof(Node);
    static constexpr size_t SlabBytes = size_t(2) << 20;

    void* Take()
    {
        const std::lock_guard lock(_mutex);
        if (_free) {
            FreeBlock* block = _free;
            _free = block->next;
            return block;
        }
        if (_next == _end)
            NewSlab();
        void* block = _next;
        _next += Block;
        return block;
    }

    void Give(void* memory) noexcept
    {
        const std::lock_guard lock(_mutex);
        _free = new (memory) FreeBlock { _free };
    }

private:
    struct FreeBlock {
        FreeBlock* next;
    };

    void NewSlab()
    {
#if defined(__linux__)
        std::byte* slab = nullptr;
        {
            const std::lock_guard lock(_aheadMutex);
            slab = std::exchange(_spare, nullptr);
            // One slab is asked for at a time, and only once the one made before was taken.
            if (!_spareWanted) {
                _spareWanted = true;
                _aheadChanged.notify_one();
            }
        }
        if (!slab && !(slab = MapSlab()))
            throw std::bad_alloc();
#else
        auto* slab = static_cast<std::byte*>(::operator new(SlabBytes, std::align_val_t(alignof(Node))));
#endif
        _next = slab;
        _end = slab + SlabBytes / Block * Block;
    }

#if defined(__linux__)
    // Mapped twice the size and trimmed to an aligned slab, which the kernel can back with large pages, and made at
    // once; null when the mapping fails.
    static std::byte* MapSlab() noexcept
    {
        void* mapped = mmap(nullptr, 2 * SlabBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED)
            return nullptr;
        const auto start = reinterpret_cast<uintptr_t>(mapped);
        const uintptr_t aligned = (start + SlabBytes - 1) & ~(uintptr_t(SlabBytes) - 1);
        if (aligned > start)
            munmap(mapped, aligned - start);
        if (const uintptr_t tail = start + 2 * SlabBytes - (aligned + SlabBytes))
            munmap(reinterpret_cast<void*>(aligned + SlabBytes), tail);
        auto* slab = reinterpret_cast<std::byte*>(aligned);
        madvise(slab, SlabBytes, MADV_HUGEPAGE);
        madvise(slab, SlabBytes, MADV_POPULATE_WRITE);
        return slab;
    }

    void MakeSparesAhead() noexcept
    {
        for (;;) {
            {
                std::unique_lock lock(_aheadMutex);
                _aheadChanged.wait(lock, [this] { return _spareWanted && !_spare; });
            }
            // Made outside the lock, so that the owner taking a slab meanwhile maps one of its own and never waits.
            std::byte* slab = MapSlab();
            const std::lock_guard lock(_aheadMutex);
            _spare = slab; // none when the mapping failed: the owner then tries itself
            _spareWanted = false;
            if (!slab)
                return;
        }
    }
#endif

    std::mutex _mutex;
    FreeBlock* _free = nullptr;
    std::byte* _next = nullptr;
    std::byte* _end = nullptr;
    std::mutex _aheadMutex; // guards the two below, between the owner and the thread that makes slabs ahead
    std::condition_variable _aheadChanged;
    std::byte* _spare = nullptr; // made and touched, for the next slab
    bool _spareWanted = false;
};

// Never destroyed: nodes freed at exit still give their blocks back.
NodeBlocks& Blocks()
{
    static auto* blocks = new NodeBlocks();
    return *blocks;
}
#endif

void NotifyHierarchyChanged(Node& node)
{
    if (g_hierarchyObserver && !node.IsDestroyed())
        g_hierarchyObserver(node);
}

} // namespace

void SetHierarchyObserver(HierarchyObserver observer)
{
    g_hierarchyObserver = observer;
}

std::span<Node* const> PendingHierarchyChanges() noexcept
{
    return PendingChanges();
}

uint64_t HierarchyMoves() noexcept
{
    return g_hierarchyMoves;
}

// The class is final: whatever asks is one node.
void* Node::operator new(size_t size, std::align_val_t alignment)
{
#if !MORVANE_SANITIZER_ALLOCATOR
    (void)size;
    (void)alignment;
    return Blocks().Take();
#else
    return ::operator new(size, alignment);
#endif
}

void Node::operator delete(void* memory, std::align_val_t alignment) noexcept
{
    if (!memory)
        return;
#if !MORVANE_SANITIZER_ALLOCATOR
    Blocks().Give(memory);
#else
    ::operator delete(memory, alignment);
#endif
}

Owned<Node> Node::Create(std::string name)
{
    return New<Node>(std::move(name));
}

Node::Node(std::string name)
    : _name(std::move(name))
    , _componentsVersion(++g_componentVersions)
    , _version(++g_worldVersions)
{
    ++g_nodeCount;
}

Node::~Node()
{
    --g_nodeCount;
    Unlist();
    // Whatever is still held elsewhere (by a task's pin) must not reach back into freed memory, and the subtree
    // goes with its root.
    for (const Owned<Component>& component : _components) {
        component->_node = nullptr;
        MarkDestroyed(*component);
    }
    for (const Owned<Node>& child : _children) {
        child->_parent = nullptr;
        child->MarkMoved();
        child->Walk(true, [](const Node& node) {
            Node& mutableNode = const_cast<Node&>(node);
            mutableNode._scene = nullptr;
            for (const Owned<Component>& component : mutableNode._components)
                MarkDestroyed(*component);
            MarkDestroyed(mutableNode);
            return true;
        });
    }
}

void Node::SetActive(bool active)
{
    if (_activeSelf == active)
        return;
    _activeSelf = active;
    const Owned<Node> keep(this);
    {
        const PendingChange pending(*this);
        RefreshActive();
    }
    NotifyHierarchyChanged(*this);
}

void Node::RefreshActive()
{
    const bool parentActive = _parent ? _parent->_activeInHierarchy : _scene && _scene->IsLoaded();
    const bool active = _activeSelf && parentActive && !_tearingDown && !IsDestroyed();
    if (active == _activeInHierarchy)
        return;
    _activeInHierarchy = active;
    if (_parent && active)
        ++_parent->_activeChildren;
    else if (_parent)
        --_parent->_activeChildren;
    const Owned<Node> keep(this);
    // The components and children lie all over memory: asking for all of them first overlaps the waits.
    for (const Owned<Component>& component : _components) {
        __builtin_prefetch(component.Get());
        __builtin_prefetch(&component.Get()->_live);
    }
    for (const Owned<Node>& child : _children) {
        __builtin_prefetch(child.Get());
        __builtin_prefetch(&child.Get()->_activeInHierarchy);
    }
    if (active) {
        // A world that waited is made when read, or by the next settling of the list.
        if (_movedAt == NotMoved && !ChainIsCurrent())
            List();
        // A callback may deactivate or destroy this node; what is left then waits for the next activation.
        // One that is made and either live or switched off has nothing to run.
        for (size_t i = 0; i < _components.size() && _activeInHierarchy; ++i) {
            Component* raw = _components[i].Get();
            if (raw->_created && (raw->_live || !raw->_enabled))
                continue;
            const Owned<Component> component(raw);
            component->Activate();
        }
    } else {
        for (size_t i = 0; i < _components.size() && !_activeInHierarchy; ++i) {
            if (!_components[i]->_live)
                continue;
            const Owned<Component> component = _components[i];
            component->Deactivate();
        }
    }
    if (_children.empty())
        return;
    // The children as they were, kept alive and in order while their callbacks change the hierarchy; each level of
    // the cascade takes the top of one shared stack, so a steady frame allocates nothing.
    // Switched off themselves, the children stay inactive whichever way this node goes.
    std::vector<Owned<Node>>& pending = RefreshingChildren();
    const size_t base = pending.size();
    for (const Owned<Node>& child : _children)
        if (child->_activeSelf)
            pending.push_back(child);
    const size_t end = pending.size();
    for (size_t i = base; i < end && _activeInHierarchy == active; ++i) {
        Node* child = pending[i].Get();
        if (child->_parent == this)
            child->RefreshActive();
    }
    pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(base), pending.end());
}

std::vector<Ref<Node>> Node::Children() const
{
    return { _children.begin(), _children.end() };
}

Ref<Node> Node::CreateChild(std::string name)
{
    if (IsDestroyed() || _tearingDown)
        throw DeadObjectError("CreateChild on a node that is destroyed or being destroyed: " + _name);
    Owned<Node> child = Create(std::move(name));
    child->SetParent(this, false);
    return child;
}

bool Node::IsChildOf(const Node& ancestor) const noexcept
{
    for (const Node* node = _parent; node; node = node->_parent)
        if (node == &ancestor)
            return true;
    return false;
}

Owned<Node> Node::Detach()
{
    Owned<Node> self(this);
    if (NodeList* siblings = Siblings()) {
        size_t at = PlaceIn(*siblings);
        // One its list does not hold where its key says is looked for through the list.
        for (size_t i = 0; at == siblings->size() && i < siblings->size(); ++i)
            if ((*siblings)[i].Get() == this)
                at = i;
        if (at < siblings->size())
            siblings->erase(siblings->begin() + at);
        if (_parent)
            _parent->_hasChildren = !siblings->empty();
    }
    if (_ancestryDependents && _parent)
        _parent->CountAncestryDependents(-int64_t(_ancestryDependents));
    if (_activeInHierarchy && _parent)
        --_parent->_activeChildren;
    _parent = nullptr;
    return self;
}

void Node::SetScene(Scene* scene)
{
    _scene = scene;
    for (const Owned<Node>& child : _children)
        child->SetScene(scene);
}

void Node::Attach(Node* parent, Scene* scene, size_t index)
{
    // Pooled effects and shots take a new parent every tick: only a move that carries something which depends on its
    // ancestry can change what such a thing knows.
    if (_ancestryDependents)
        ++g_hierarchyMoves;
    Owned<Node> self = Detach();
    auto& siblings = parent ? parent->_children : scene->_roots;
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
    KeyPlace(siblings, index);
    _parent = parent;
    if (parent) {
        parent->_hasChildren = true;
        if (_activeInHierarchy)
            ++parent->_activeChildren;
    }
    // Its axes are made anew under the new parent's: the versions of one parent's worlds say nothing of another's.
    _reshaped = true;
    if (_ancestryDependents && parent)
        parent->CountAncestryDependents(_ancestryDependents);
    if (_scene != scene)
        SetScene(scene);
    MarkMoved();
}

void Node::SetParent(Node* parent, bool keepWorld)
{
    if (IsDestroyed() || _tearingDown || (parent && (parent->IsDestroyed() || parent->_tearingDown)))
        throw DeadObjectError("SetParent with a node that is destroyed or being destroyed: " + _name);
    if (parent == this || (parent && parent->IsChildOf(*this)))
        throw std::invalid_argument("a node cannot be moved under itself: " + _name);
    if (parent == _parent && (parent || _scene))
        return;
    Scene* scene = parent ? parent->_scene : _scene;
    if (!parent && !scene)
        throw std::invalid_argument("a node under a parent outside any scene has no other owner to go to: keep it "
                                    "there or place it in a scene: "
            + _name);
    const glm::vec3 position = Position();
    const glm::quat rotation = Rotation();
    const glm::vec3 scale = LossyScale();
    const Owned<Node> keep(this);
    if (_parent || _scene)
        NotifyHierarchyChanged(*this);
    Attach(parent, scene, SIZE_MAX);
    if (keepWorld) {
        SetPosition(position);
        SetRotation(rotation);
        const glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1);
        glm::vec3 local = _localScale;
        for (int axis = 0; axis < 3; ++axis)
            if (parentScale[axis] != 0)
                local[axis] = scale[axis] / parentScale[axis];
        SetLocalScale(local);
    }
    {
        const PendingChange pending(*this);
        RefreshActive();
    }
    NotifyHierarchyChanged(*this);
}

NodeList* Node::Siblings() noexcept
{
    return _parent ? &_parent->_children : (_scene ? &_scene->_roots : nullptr);
}

const NodeList* Node::Siblings() const noexcept
{
    return const_cast<Node*>(this)->Siblings();
}

namespace {
// The room a node placed last leaves above the one before it. One placed between two neighbours takes the middle of
// theirs, so twenty can go into one gap, each next to the one before, until the list is numbered afresh; a list only
// added to at its end, as a pool's folder is, never is.
constexpr uint64_t SiblingKeyGap = uint64_t(1) << 20;
// Up to this many siblings, a look through the handles inside the parent costs less than looking at their keys.
constexpr size_t SiblingsSearched = 8;
} // namespace

void Node::KeyPlace(NodeList& siblings, size_t index) noexcept
{
    const uint64_t low = index > 0 ? siblings[index - 1].Get()->_siblingKey : 0;
    if (index + 1 == siblings.size()) {
        if (low <= UINT64_MAX - SiblingKeyGap) {
            siblings[index].Get()->_siblingKey = low + SiblingKeyGap;
            return;
        }
    } else if (const uint64_t high = siblings[index + 1].Get()->_siblingKey; high - low > 1) {
        siblings[index].Get()->_siblingKey = low + (high - low) / 2;
        return;
    }
    for (size_t i = 0; i < siblings.size(); ++i)
        siblings[i].Get()->_siblingKey = (i + 1) * SiblingKeyGap;
}

size_t Node::PlaceIn(const NodeList& siblings) const noexcept
{
    if (siblings.size() <= SiblingsSearched) {
        for (size_t i = 0; i < siblings.size(); ++i)
            if (siblings[i].Get() == this)
                return i;
        return siblings.size();
    }
    // A pooled copy in a folder of hundreds is found in a few looks at its siblings' keys, not a search from the front.
    size_t low = 0;
    for (size_t count = siblings.size(); count > 0;) {
        const size_t half = count / 2;
        if (siblings[low + half].Get()->_siblingKey < _siblingKey) {
            low += half + 1;
            count -= half + 1;
        } else
            count = half;
    }
    return low < siblings.size() && siblings[low].Get() == this ? low : siblings.size();
}

size_t Node::SiblingIndex() const noexcept
{
    const NodeList* siblings = Siblings();
    if (!siblings)
        return 0;
    const size_t at = PlaceIn(*siblings);
    return at < siblings->size() ? at : 0;
}

void Node::SetSiblingIndex(size_t index)
{
    NodeList* siblings = Siblings();
    if (!siblings)
        return;
    const size_t current = SiblingIndex();
    index = std::min(index, siblings->size() - 1);
    if (index == current)
        return;
    siblings->move(current, index);
    KeyPlace(*siblings, index);
    NotifyHierarchyChanged(*this);
}

void Node::SetAsLastSibling()
{
    // Already last, as a copy just made is, it has nothing to look up.
    const NodeList* siblings = Siblings();
    if (siblings && !siblings->empty() && siblings->end()[-1].Get() == this)
        return;
    SetSiblingIndex(SIZE_MAX);
}

Ref<Node> Node::FindChild(std::string_view name) const
{
    for (const Owned<Node>& child : _children)
        if (child->_name == name && !child->IsDestroyed())
            return child;
    return {};
}

Ref<Node> Node::Find(std::string_view path) const
{
    const Node* node = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const Ref<Node> next = node->FindChild(name);
        if (!next)
            return {};
        node = next.Get();
    }
    return node == this ? Ref<Node>() : Ref<Node>(const_cast<Node*>(node));
}

Ref<Node> Node::FindInChildren(const std::function<bool(const Node&)>& match, bool includeInactive) const
{
    Ref<Node> found;
    for (const Owned<Node>& child : _children) {
        child->Walk(includeInactive, [&](const Node& node) {
            if (node.IsDestroyed() || !match(node))
                return true;
            found = const_cast<Node*>(&node);
            return false;
        });
        if (found)
            break;
    }
    return found;
}

Ref<Component> Node::AddComponent(Owned<Component> component)
{
    if (!component)
        throw std::invalid_argument("AddComponent needs a component");
    if (IsDestroyed() || _tearingDown)
        throw DeadObjectError("AddComponent on a node that is destroyed or being destroyed: " + _name);
    if (component->_node)
        throw std::invalid_argument("the component already sits on a node");
    component->_node = this;
    _components.push_back(component);
    ComponentsChanged();
    if (component->_dependsOnAncestry) {
        CountAncestryDependents(1);
        ++g_hierarchyMoves;
    }
    Ref<Component> ref = component;
    if (_activeInHierarchy)
        component->Activate();
    return ref;
}

void Node::ComponentsChanged() noexcept
{
    _componentsVersion = ++g_componentVersions;
}

void Node::CountAncestryDependents(int64_t count) noexcept
{
    for (Node* node = this; node; node = node->_parent)
        node->_ancestryDependents = uint32_t(int64_t(node->_ancestryDependents) + count);
}

namespace Detail {
/// The components version last handed to any node: while it stands, no node anywhere has gained or lost a component
/// since it was read. Its one reader, the physics world, declares it.
uint64_t LastComponentsVersion() noexcept
{
    return g_componentVersions;
}
} // namespace Detail

void Node::AskForPlacement() const noexcept
{
    __builtin_prefetch(&_parent);
    __builtin_prefetch(&_world);
}

// Only the moved node is marked: what lies under it finds out by its versions when read or settled.
void Node::MarkMoved()
{
    if (!_stale) {
        _stale = true;
        ++s_moves;
    }
    if (_movedAt == NotMoved && _activeInHierarchy)
        List();
}

// Where nothing settles the list (no drawing, no physics), reads leave holes in it: once it is full and they are most
// of it, it is closed up rather than grown. Apart from the listing, so that the listing saves and restores nothing for
// what it almost never does.
[[gnu::noinline, gnu::cold]] static void MakeRoomInMovedNodes(uint32_t Node::* movedAt)
{
    MovedList& moved = g_moved;
    if (moved.size >= 1024 && g_listed * 2 < moved.size) {
        moved.size = size_t(std::remove(moved.nodes, moved.nodes + moved.size, nullptr) - moved.nodes);
        for (size_t i = 0; i < moved.size; ++i)
            moved.nodes[i]->*movedAt = uint32_t(i);
        return;
    }
    const size_t capacity = std::max<size_t>(64, 2 * moved.capacity);
    Node** nodes = new Node*[capacity];
    std::copy_n(moved.nodes, moved.size, nodes);
    delete[] moved.nodes;
    moved.nodes = nodes;
    moved.capacity = capacity;
}

void Node::List()
{
    MovedList& moved = g_moved;
    if (moved.size == moved.capacity) [[unlikely]]
        MakeRoomInMovedNodes(&Node::_movedAt);
    moved.nodes[moved.size] = this;
    _movedAt = uint32_t(moved.size++);
    ++g_listed;
    s_settledAt = 0;
}

void Node::Unlist() noexcept
{
    if (_movedAt == NotMoved)
        return;
    g_moved.nodes[_movedAt] = nullptr;
    _movedAt = NotMoved;
    --g_listed;
}

// Whether the world is the one the placements up the hierarchy make now.
bool Node::ChainIsCurrent() const
{
    for (const Node* node = this; node && node->_checkedAt != s_moves; node = node->_parent)
        if (node->_stale || (node->_parent && node->_madeFrom != node->_parent->_version))
            return false;
    return true;
}

// Same formula and order of operations whoever asks and whenever, so a world made late is the one made at once. The
// parent is current. Placements are affine, and so is every world: the local is built directly (the rotation's
// columns scaled, the position last) and multiplied as affine, the numbers a full product of the translation, the
// rotation's matrix and the scale with the parent's world gives, but for the sign of a zero. The world's axes depend
// only on the node's rotation and scale and on the parent's axes: a node that only moved since, under axes that did not
// change (most of a 2D scene: units walking, shots flying, parts carried along), keeps them and makes its position
// alone, from the same products in the same order. Made inline in the batched settle, which makes thousands of worlds a
// frame; the caller gives the world its version, and numbers the count of moves it is current at.
[[gnu::always_inline]] inline void Node::Settle(uint64_t version)
{
    // What the making of a world that only moved reads and writes of the node, besides the world and the children, is
    // one cache line: a member more there pushes the children a line further.
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Winvalid-offsetof"
    static_assert(offsetof(Node, _children) - offsetof(Node, _parent) == 64);
#pragma clang diagnostic pop
    _version = version;
    _stale = false;
    const glm::vec3 t = _localPosition;
    const Node* parent = _parent;
    if (!_reshaped && (parent ? parent->_axesVersion <= _madeFrom : _madeFrom == 0)) [[likely]] {
        if (parent) {
            const glm::mat4& p = parent->_world;
            StoreLanes(
                _world[3], LoadLanes(p[0]) * t.x + LoadLanes(p[1]) * t.y + LoadLanes(p[2]) * t.z + LoadLanes(p[3]));
            _madeFrom = parent->_version;
        } else {
            _world[3] = glm::vec4(t, 1.0f);
        }
        return;
    }
    _reshaped = false;
    _axesVersion = version;
    // Most nodes are not turned at all (parts, sprites, colliders, labels): for the rotation of exactly
    // (1, +0, +0, +0) the axes are the unit ones, which a node under a parent never needs.
    const bool turned = !SameBits(_localRotation, Unturned);
    const auto axes = [](const glm::quat& q) -> std::array<glm::vec3, 3> {
        const float qxx = q.x * q.x, qyy = q.y * q.y, qzz = q.z * q.z;
        const float qxz = q.x * q.z, qxy = q.x * q.y, qyz = q.y * q.z;
        const float qwx = q.w * q.x, qwy = q.w * q.y, qwz = q.w * q.z;
        return { { { 1.0f - 2.0f * (qyy + qzz), 2.0f * (qxy + qwz), 2.0f * (qxz - qwy) },
            { 2.0f * (qxy - qwz), 1.0f - 2.0f * (qxx + qzz), 2.0f * (qyz + qwx) },
            { 2.0f * (qxz + qwy), 2.0f * (qyz - qwx), 1.0f - 2.0f * (qxx + qyy) } } };
    };
    const glm::vec3 scale = _localScale;
    if (parent) {
        // Each column of the world is a sum over the parent's columns, worked on four rows at a time: every row takes
        // the same products and sums in the same order as one row alone, so the numbers are those of a row at a time.
        const glm::mat4& p = parent->_world;
        const Lanes p0 = LoadLanes(p[0]), p1 = LoadLanes(p[1]), p2 = LoadLanes(p[2]), p3 = LoadLanes(p[3]);
        if (turned) {
            const auto [ax, ay, az] = axes(_localRotation);
            const glm::vec3 x = ax * scale.x, y = ay * scale.y, z = az * scale.z;
            StoreLanes(_world[0], p0 * x.x + p1 * x.y + p2 * x.z);
            StoreLanes(_world[1], p0 * y.x + p1 * y.y + p2 * y.z);
            StoreLanes(_world[2], p0 * z.x + p1 * z.y + p2 * z.z);
        } else {
            // Unturned, each axis is the parent's scaled: the products with the zeros of the unit axes, which would
            // add nothing but a zero's sign, are spared.
            StoreLanes(_world[0], p0 * scale.x);
            StoreLanes(_world[1], p1 * scale.y);
            StoreLanes(_world[2], p2 * scale.z);
        }
        StoreLanes(_world[3], p0 * t.x + p1 * t.y + p2 * t.z + p3);
        _lossyScale = parent->_lossyScale * scale;
        _madeFrom = parent->_version;
    } else {
        glm::vec3 ax(1.0f, 0.0f, 0.0f), ay(0.0f, 1.0f, 0.0f), az(0.0f, 0.0f, 1.0f);
        if (turned) {
            const std::array<glm::vec3, 3> turnedAxes = axes(_localRotation);
            ax = turnedAxes[0];
            ay = turnedAxes[1];
            az = turnedAxes[2];
        }
        _world[0] = glm::vec4(ax * scale.x, 0.0f);
        _world[1] = glm::vec4(ay * scale.y, 0.0f);
        _world[2] = glm::vec4(az * scale.z, 0.0f);
        _world[3] = glm::vec4(t, 1.0f);
        _lossyScale = scale;
        _madeFrom = 0;
    }
}

// An outdated active node under a current parent, in the batched settle: its world is made, and it is current now.
// The settle numbers it and takes up its children itself, from copies of the count of moves and of the world versions
// that stay in registers while thousands of nodes are written.
[[gnu::always_inline]] inline void Node::SettleSubtree(uint64_t version)
{
    Unlist();
    Settle(version);
    _childrenWait = false;
}

void Node::SettleMoves()
{
    const auto outdated = [](const Node* node) {
        return node->_stale || (node->_parent && node->_madeFrom != node->_parent->_version);
    };
    // First the topmost outdated node above each listed one is found, then all of their subtrees are made together,
    // one depth at a time: the nodes of a depth lie all over memory but need nothing of each other, so each is asked
    // for a few turns ahead, where a walk down one subtree would wait for every node in turn. A node taken up is
    // marked as found at this count of moves while still outdated, which nothing current ever is: a later walk from
    // under it stops there and knows its node will be made with it. Above a top everything is current, and is marked
    // so, so walks from its neighbours stop short.
    //
    Node* const* const moved = g_moved.nodes;
    std::vector<Node*>& depth = SettleDepth();
    std::vector<Node*>& waiting = SettleWaiting();
    // The walk up reads only hierarchy lines: a listed node's, its parent's and, when the parent is the first of its
    // children's to be walked through, the grandparent's, whose version tells whether the parent is current. The
    // node's is asked for first, its parent's some turns later, once the node's has come in and names it, and the
    // grandparent's as many turns after that.
    constexpr size_t ListAhead = 24, ParentAhead = 16, GrandparentAhead = 8;
    const size_t listed = g_moved.size;
    const uint64_t moves = s_moves;
    // The bulk of the list asks for the nodes ahead without looking whether they are there; the last stretch, for
    // those that are.
    const auto askAhead = [&](size_t i, auto bounded) __attribute__((always_inline)) {
        if (!bounded || i + ListAhead < listed)
            if (const Node* ahead = moved[i + ListAhead])
                __builtin_prefetch(&ahead->_parent);
        if (!bounded || i + ParentAhead < listed)
            if (const Node* ahead = moved[i + ParentAhead])
                if (const Node* parent = ahead->_parent)
                    __builtin_prefetch(&parent->_parent);
        if (!bounded || i + GrandparentAhead < listed)
            if (const Node* ahead = moved[i + GrandparentAhead])
                if (const Node* parent = ahead->_parent)
                    if (const Node* grandparent = parent->_parent)
                        __builtin_prefetch(&grandparent->_parent);
    };
    const auto take = [&](Node* node) __attribute__((always_inline)) {
        // Off the list, which is emptied whole once settled.
        node->_movedAt = NotMoved;
        // An inactive node waits until it is read or activated.
        if (!node->_activeInHierarchy)
            return;
        Node* top = nullptr;
        Node* up = node;
        for (; up && up->_checkedAt != moves; up = up->_parent)
            if (outdated(up))
                top = up;
        if (up && outdated(up))
            return; // under a node already taken up
        for (Node* current = top ? top->_parent : node; current != up; current = current->_parent)
            current->_checkedAt = moves;
        if (top) {
            top->_checkedAt = moves;
            depth.push_back(top);
        } else if (node->_childrenWait) {
            node->_childrenWait = false;
            waiting.push_back(node);
        }
    };
    const size_t bulk = listed > ListAhead ? listed - ListAhead : 0;
    size_t at = 0;
    for (; at < bulk; ++at) {
        askAhead(at, std::false_type {});
        if (Node* node = moved[at])
            take(node);
    }
    for (; at < listed; ++at) {
        askAhead(at, std::true_type {});
        if (Node* node = moved[at])
            take(node);
    }
    // With them, the children of current nodes made by a read, which may be outdated.
    constexpr size_t WaitingAhead = 4;
    for (size_t i = 0; i < waiting.size(); ++i) {
        if (i + WaitingAhead < waiting.size())
            __builtin_prefetch(&waiting[i + WaitingAhead]->_children);
        waiting[i]->SettleWaitingChildren();
    }
    waiting.clear();
    // Each depth's nodes, then their children: parents before children, each once. Each world below a new one is new
    // too, so every child of a node made is outdated; inactive ones wait. A node's hierarchy line and world are asked
    // for sixteen turns ahead: they lie at fixed places in the node, so asking for them waits for nothing else. A turn
    // is quicker than memory: eight ahead, a crowd's settle still waited on many of its nodes. The parent's world, and
    // its hierarchy line with the versions, which a node's world is made from, are asked for eight turns ahead, once
    // the node's hierarchy line has come in and names the parent: made a depth earlier, among thousands of others, they
    // have left the nearest caches by then. So is the node's list of children, whose line holds the first few, where
    // that line says it has any: most nodes settled are leaves (sprites, colliders, labels), whose list is never read.
    // The rest of a local placement and a parent's lossy scale, which only the making of axes reads, are asked for
    // only where axes are made: there, for a node turned or scaled itself; as they are listed, for the children of a
    // node whose axes were just made.
    constexpr size_t NodeAhead = 16, ParentWorldAhead = 8;
    uint64_t versions = g_worldVersions;
    // Each depth is read from where it lies and its children are written through a pointer of their own, both kept in
    // registers across the writes of worlds. It returns how many it wrote.
    const auto settleDepth = [&](auto first, Node* const* nodes, size_t count, SettleLevel& below) {
        uint64_t made = versions;
        Node** next = below.nodes.get();
        const auto settle = [&](Node* node) __attribute__((always_inline)) {
            if (!node->_activeInHierarchy || (first && !outdated(node)))
                return;
            node->SettleSubtree(++made);
            node->_checkedAt = moves;
            if (!node->_hasChildren)
                return;
            const bool newAxes = node->_axesVersion == made;
            for (const Owned<Node>& child : node->_children) {
                __builtin_prefetch(&child->_parent);
                if (newAxes)
                    __builtin_prefetch(&child->_localRotation);
                *next++ = child.Get();
            }
        };
        const auto askForParentWorld = [](const Node* node) __attribute__((always_inline)) {
            const Node* parent = node->_parent;
            if (node->_hasChildren)
                __builtin_prefetch(&node->_children);
            if (parent) {
                __builtin_prefetch(&parent->_world);
                __builtin_prefetch(&parent->_parent);
            }
            if (node->_reshaped) [[unlikely]] {
                __builtin_prefetch(&node->_localRotation);
                if (parent)
                    __builtin_prefetch(&parent->_lossyScale);
            }
        };
        // The bulk asks for the nodes ahead without looking whether they are there; the last stretch, for those there.
        const size_t bulk = count > NodeAhead ? count - NodeAhead : 0;
        size_t i = 0;
        for (; i < bulk; ++i) {
            nodes[i + NodeAhead]->AskForPlacement();
            askForParentWorld(nodes[i + ParentWorldAhead]);
            settle(nodes[i]);
        }
        for (; i < count; ++i) {
            if (i + ParentWorldAhead < count)
                askForParentWorld(nodes[i + ParentWorldAhead]);
            settle(nodes[i]);
        }
        versions = made;
        return size_t(next - below.nodes.get());
    };
    // Below the first depth every node's parent was just made, so each is outdated and only its activity is asked.
    // A node is written to a level only by its parent's making, which makes each node once, so a level never holds
    // more nodes than there are: with room for all of them, the writer never looks at its room.
    std::array<SettleLevel, 2>& levels = SettleLevels();
    for (SettleLevel& level : levels)
        if (level.capacity < g_nodeCount) [[unlikely]]
            level.Grow(g_nodeCount);
    size_t count = depth.empty() ? 0 : settleDepth(std::true_type {}, depth.data(), depth.size(), levels[0]);
    depth.clear();
    for (size_t level = 0; count > 0; level ^= 1)
        count = settleDepth(std::false_type {}, levels[level].nodes.get(), count, levels[level ^ 1]);
    g_worldVersions = versions;
    g_moved.size = 0;
    g_listed = 0;
    s_settledAt = s_moves;
}

// A current node made by a read, in the batched settle: its children are taken up with the tops, and those that are
// active and made from an older world of it, or moved, are made with their subtrees.
void Node::SettleWaitingChildren()
{
    std::vector<Node*>& depth = SettleDepth();
    for (const Owned<Node>& child : _children) {
        __builtin_prefetch(&child->_parent);
        depth.push_back(child.Get());
    }
}

// The chain above this node up to the first one known current, made from the topmost that is not, top down; the
// others are marked current. Whichever is made and has children stays listed for them.
void Node::SettleChain() const
{
    const uint64_t moves = s_moves;
    const auto make = [moves](Node* const* chain, size_t depth) __attribute__((always_inline)) {
        bool making = false;
        for (size_t i = depth; i-- > 0;) {
            Node* node = chain[i];
            making = making || node->_stale || (node->_parent && node->_madeFrom != node->_parent->_version);
            if (!making) {
                node->_checkedAt = moves;
                continue;
            }
            node->Settle(++g_worldVersions);
            node->_checkedAt = moves;
            if (!node->_hasChildren)
                node->Unlist();
            else if (node->_activeInHierarchy) {
                node->_childrenWait = true;
                if (node->_movedAt == NotMoved)
                    node->List();
            }
        }
    };
    // A chain longer than a few nodes is rare: it is gathered again on the heap, apart, so that a read of a moved
    // node's world keeps no array of its own and saves no registers for one.
    const auto makeLong = [&]() __attribute__((noinline, cold)) {
        std::vector<Node*> chain;
        for (Node* node = const_cast<Node*>(this); node && node->_checkedAt != moves; node = node->_parent)
            chain.push_back(node);
        make(chain.data(), chain.size());
    };
    constexpr size_t Inline = 16;
    Node* chain[Inline];
    size_t depth = 0;
    for (Node* node = const_cast<Node*>(this); node && node->_checkedAt != moves; node = node->_parent) {
        if (depth == Inline) [[unlikely]] {
            makeLong();
            return;
        }
        chain[depth++] = node;
    }
    make(chain, depth);
}

void Node::SetLocalPosition(glm::vec3 position)
{
    if (SameBits(_localPosition, position))
        return;
    _localPosition = position;
    MarkMoved();
}

void Node::SetLocalRotation(glm::quat rotation)
{
    const glm::quat normalized = glm::normalize(rotation);
    _eulerHintValid = false;
    if (SameBits(_localRotation, normalized))
        return;
    _localRotation = normalized;
    _reshaped = true;
    MarkMoved();
}

glm::vec3 Node::LocalEulerAngles() const
{
    return _eulerHintValid ? _eulerHint : ToEuler(_localRotation);
}

void Node::SetLocalEulerAngles(glm::vec3 degrees)
{
    // The same angles make the same rotation, so an animation that holds a part still spares the sines.
    if (_eulerHintValid && SameBits(_eulerHint, degrees))
        return;
    const glm::quat rotation = FromEuler(degrees);
    _eulerHint = degrees;
    _eulerHintValid = true;
    if (SameBits(_localRotation, rotation))
        return;
    _localRotation = rotation;
    _reshaped = true;
    MarkMoved();
}

void Node::SetLocalScale(glm::vec3 scale)
{
    if (SameBits(_localScale, scale))
        return;
    _localScale = scale;
    _reshaped = true;
    MarkMoved();
}

glm::mat4 Node::WorldToLocal() const
{
    const glm::mat4& world = LocalToWorld();
    return InverseOf(world, _version);
}

glm::vec3 Node::TransformPoint(glm::vec3 point) const
{
    return glm::vec3(LocalToWorld() * glm::vec4(point, 1));
}

glm::vec3 Node::InverseTransformPoint(glm::vec3 point) const
{
    return glm::vec3(WorldToLocal() * glm::vec4(point, 1));
}

uint64_t Node::TransformVersion() const noexcept
{
    LocalToWorld();
    return _version;
}

void Node::SetPosition(glm::vec3 position)
{
    if (!_parent) {
        SetLocalPosition(position);
        return;
    }
    const glm::mat4& parentWorld = _parent->LocalToWorld();
    SetLocalPosition(glm::vec3(InverseOf(parentWorld, _parent->_version) * glm::vec4(position, 1)));
}

glm::quat Node::Rotation() const
{
    return _parent ? _parent->Rotation() * _localRotation : _localRotation;
}

void Node::SetRotation(glm::quat rotation)
{
    SetLocalRotation(_parent ? glm::inverse(_parent->Rotation()) * rotation : rotation);
}

glm::vec3 Node::EulerAngles() const
{
    return _parent ? ToEuler(Rotation()) : LocalEulerAngles();
}

void Node::Rotate(glm::vec3 eulerDegrees, Space space)
{
    const glm::quat delta = FromEuler(eulerDegrees);
    if (space == Space::Self)
        SetLocalRotation(_localRotation * delta);
    else
        SetRotation(delta * Rotation());
}

void Node::NotifyRectSizeChanged()
{
    if (!_activeInHierarchy)
        return;
    for (size_t i = 0; i < _components.size(); ++i) {
        const Owned<Component> component = _components[i];
        if (component->_live)
            component->Call(&Component::OnRectSizeChanged, "OnRectSizeChanged");
    }
}

void Node::Teardown()
{
    TeardownAll({ this });
}

void Node::TeardownAll(std::vector<Node*> roots)
{
    std::vector<Owned<Node>> nodes;
    for (Node* root : roots)
        root->Walk(true, [&](const Node& node) {
            if (!node.IsDestroyed() || &node == root)
                nodes.emplace_back(const_cast<Node*>(&node));
            return true;
        });
    // Nothing in the subtree may come alive again while it goes.
    for (const Owned<Node>& node : nodes)
        node->_tearingDown = true;
    for (const Owned<Node>& node : nodes) {
        const std::vector<Owned<Component>> components(node->_components.begin(), node->_components.end());
        for (const Owned<Component>& component : components)
            component->Deactivate();
        if (node->_activeInHierarchy && node->_parent)
            --node->_parent->_activeChildren;
        node->_activeInHierarchy = false;
    }
    for (const Owned<Node>& node : nodes) {
        const std::vector<Owned<Component>> components(node->_components.begin(), node->_components.end());
        for (const Owned<Component>& component : components)
            if (component->_created && !component->IsDestroyed() && component->_node == node.Get()) {
                component->_created = false;
                component->Call(&Component::OnDestroy, "OnDestroy");
            }
    }
    // Every callback has run; now the handles go dead, and the subtree lets go of itself.
    for (const Owned<Node>& node : nodes) {
        for (const Owned<Component>& component : node->_components) {
            MarkDestroyed(*component);
            component->_node = nullptr;
        }
        MarkDestroyed(*node);
    }
    for (const Owned<Node>& node : nodes)
        if (node->_parent)
            node->MarkMoved(); // what still holds it reads a world without the parent
    for (Node* root : roots)
        if (root->_parent || root->_scene)
            root->Detach();
    for (const Owned<Node>& node : nodes) {
        node->_parent = nullptr;
        node->_scene = nullptr;
        node->_components.clear();
        node->ComponentsChanged();
        node->_children.clear();
        node->_hasChildren = false;
    }
}

} // namespace Engine
