#pragma once

#include "engine/base/CachedCast.h"
#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/NodeList.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

class Scene;

/// The axes a rotation is about: the node's own, or the world's.
enum class Space { Self, World };

/// One object of a scene's hierarchy: a name, an active flag, a transform, ordered children and ordered components.
/// Its parent (or, at the root, its scene) owns it; everyone else keeps a `Ref<Node>`. A node made with `Create`
/// stands outside any scene and runs no callbacks until it is placed under an active parent or in a loaded scene, so
/// it can be built whole first. Destroying a node destroys its subtree: every disable callback, then every destroy
/// callback runs, and only then do the handles turn false. Unsafe: main thread only; component callbacks run inside
/// `SetActive`, `SetParent`, `AddComponent` and destruction.
class Node final : public Object {
public:
    /// A detached node, owned by the returned handle until it is placed.
    static Owned<Node> Create(std::string name);
    explicit Node(std::string name);
    ~Node() override;
    /// Nodes come from blocks of their own, handed out in the order nodes are made: the nodes of one template copy
    /// lie together in memory, and the walks over many nodes (settling, drawing) touch few pages.
    static void* operator new(size_t size, std::align_val_t alignment);
    static void operator delete(void* memory, std::align_val_t alignment) noexcept;

    const std::string& Name() const noexcept { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    /// The scene it is in; null while detached or once destroyed.
    Scene* GetScene() const noexcept { return _scene; }

    bool IsActiveSelf() const noexcept { return _activeSelf; }
    /// Active itself, under active parents, in a loaded scene.
    bool IsActiveInHierarchy() const noexcept { return _activeInHierarchy; }
    void SetActive(bool active);

    Ref<Node> Parent() const { return Ref<Node>(_parent); }
    /// Its parent, or null: for loops that only look up the hierarchy. Never keep it; keep a `Parent()` handle.
    Node* PeekParent() const noexcept { return _parent && !_parent->IsDestroyed() ? _parent : nullptr; }
    /// Whether `parent` is its parent: a compare, for memos that hold while a node keeps its parent.
    bool HasParent(const Node& parent) const noexcept { return _parent == &parent; }
    size_t ChildCount() const noexcept { return _children.size(); }
    /// The child at `index` in sibling order; a false handle when out of range.
    Ref<Node> Child(size_t index) const
    {
        return index < _children.size() ? Ref<Node>(_children[index]) : Ref<Node>();
    }
    /// The child at `index`, or null when out of range: for loops that only look at the children (the canvas's walks
    /// over thousands of nodes a frame). Never keep it; keep a `Child` handle.
    Node* PeekChild(size_t index) const noexcept
    {
        Node* child = index < _children.size() ? _children[index].Get() : nullptr;
        return child && !child->IsDestroyed() ? child : nullptr;
    }
    /// How many of its children are active in the hierarchy: a walk over what is active skips the children of a node
    /// where this is 0 without reading their list. Right whenever a child is added, removed, switched on or off.
    size_t ActiveChildCount() const noexcept { return _activeChildren; }
    std::vector<Ref<Node>> Children() const;
    /// Makes a child node at the end of the sibling order.
    Ref<Node> CreateChild(std::string name);
    /// Moves this node under `parent` (null: to the root of its scene), at the end of its siblings. With
    /// `keepWorld` its world placement stays and its local one changes; otherwise the local one stays. A detached
    /// node joins the parent's scene. Refuses (throws `std::invalid_argument`) to move a node under itself.
    void SetParent(Node* parent, bool keepWorld = true);
    void SetParent(const Ref<Node>& parent, bool keepWorld = true) { SetParent(parent.TryGet(), keepWorld); }
    bool IsChildOf(const Node& ancestor) const noexcept;

    size_t SiblingIndex() const noexcept;
    void SetSiblingIndex(size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    /// The first direct child of that name.
    Ref<Node> FindChild(std::string_view name) const;
    /// A descendant by a path of names, "Body/Head".
    Ref<Node> Find(std::string_view path) const;
    /// The first descendant, in hierarchy order, that `match` accepts.
    Ref<Node> FindInChildren(const std::function<bool(const Node&)>& match, bool includeInactive = true) const;

    /// Adds a component at the end; its creation and enable callbacks run now when the node is active.
    template <typename T, typename... Args>
        requires std::derived_from<T, Component>
    Ref<T> AddComponent(Args&&... args)
    {
        Owned<T> component = New<T>(std::forward<Args>(args)...);
        Ref<T> ref = component;
        AddComponent(Owned<Component>(std::move(component)));
        return ref;
    }
    Ref<Component> AddComponent(Owned<Component> component);
    size_t ComponentCount() const noexcept { return _components.size(); }
    Ref<Component> ComponentAt(size_t index) const
    {
        return index < _components.size() ? Ref<Component>(_components[index]) : Ref<Component>();
    }
    /// The component at `index`, or null when out of range or destroyed: for loops that only look at the components
    /// (the canvas's walks), without a handle's count taken and given back for each. Never keep it; keep a
    /// `ComponentAt` handle.
    Component* PeekComponent(size_t index) const noexcept
    {
        Component* component = index < _components.size() ? _components[index].Get() : nullptr;
        return component && !component->IsDestroyed() ? component : nullptr;
    }

    /// The first component that is a `T` (a class, a base class or an interface), on this node.
    template <typename T> Ref<T> GetComponent() const
    {
        for (const Owned<Component>& component : _components)
            if (T* match = Match<T>(component))
                return Ref<T>(component.Get(), match);
        return {};
    }
    template <typename T> std::vector<Ref<T>> GetComponents() const
    {
        std::vector<Ref<T>> found;
        AppendComponents(found);
        return found;
    }
    /// On this node or the nearest parent that has one; inactive nodes only when asked.
    template <typename T> Ref<T> GetComponentInParent(bool includeInactive = false) const
    {
        for (const Node* node = this; node; node = node->_parent)
            if (includeInactive || node->_activeInHierarchy)
                if (Ref<T> found = node->GetComponent<T>())
                    return found;
        return {};
    }
    /// On this node or a descendant, depth first in sibling order; inactive nodes only when asked.
    template <typename T> Ref<T> GetComponentInChildren(bool includeInactive = false) const
    {
        Ref<T> found;
        Walk(includeInactive, [&](const Node& node) {
            found = node.GetComponent<T>();
            return !found;
        });
        return found;
    }
    template <typename T> std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<Ref<T>> found;
        Walk(includeInactive, [&](const Node& node) {
            node.AppendComponents(found);
            return true;
        });
        return found;
    }

    glm::vec3 LocalPosition() const noexcept { return _localPosition; }
    void SetLocalPosition(glm::vec3 position);
    glm::quat LocalRotation() const noexcept { return _localRotation; }
    void SetLocalRotation(glm::quat rotation);
    /// Degrees, applied about Z, then X, then Y. Reads back what was set, or what the rotation works out to.
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(glm::vec3 degrees);
    glm::vec3 LocalScale() const noexcept { return _localScale; }
    /// A negative component mirrors the node (facing by a negative x scale).
    void SetLocalScale(glm::vec3 scale);

    glm::vec3 Position() const { return glm::vec3(LocalToWorld()[3]); }
    void SetPosition(glm::vec3 position);
    glm::quat Rotation() const;
    void SetRotation(glm::quat rotation);
    glm::vec3 EulerAngles() const;
    /// The product of the local scales up the hierarchy; exact while rotations keep the axes apart.
    glm::vec3 LossyScale() const
    {
        LocalToWorld();
        return _lossyScale;
    }
    void Rotate(glm::vec3 eulerDegrees, Space space = Space::Self);

    /// A compare and a load while no placement changed since this node's world was last made or found current;
    /// otherwise a walk up to the first node known current, and the worlds of the moved ancestors down to this node
    /// are made first, and only those. Inactive nodes too.
    const glm::mat4& LocalToWorld() const
    {
        // Right after the list was settled every active world is current: drawing reads thousands of worlds that
        // were not made in this frame, and each is known current without a call or a write.
        if (_checkedAt != s_moves && (s_settledAt != s_moves || !_activeInHierarchy)) [[unlikely]]
            SettleChain();
        return _world;
    }
    /// Makes the world of every moved node that is active, and of its active subtree, parents before children, each
    /// once. For passes that read the worlds of many nodes (the physics step, drawing): one walk in hierarchy order
    /// makes them cheaper than each read making its own. Inactive subtrees wait until read or activated.
    static void SettleMoves();
    /// Asks memory for what a read of the world placement touches, ahead of the read, for walks over many nodes.
    void AskForWorld() const noexcept
    {
        __builtin_prefetch(&_parent);
        __builtin_prefetch(&_world);
    }
    /// Asks memory for what setting the local placement reads and marks, ahead of the writes, for walks over many
    /// nodes.
    void AskForLocalPlacement() const noexcept
    {
        __builtin_prefetch(&_parent);
        __builtin_prefetch(&_localRotation);
    }
    glm::mat4 WorldToLocal() const;
    glm::vec3 TransformPoint(glm::vec3 point) const;
    glm::vec3 InverseTransformPoint(glm::vec3 point) const;
    /// Changes whenever the world transform may have changed; for caches of drawn geometry.
    uint64_t TransformVersion() const noexcept;

    /// Changes whenever a component is added to this node or leaves it; unique in the process, so a cache of what
    /// a node's components are holds while the version it was made at is the node's.
    uint64_t ComponentsVersion() const noexcept { return _componentsVersion; }

    /// Tells the components that the UI layout gave this node's rectangle a new size.
    void NotifyRectSizeChanged();

    /// Calls `visit` for this node and its descendants, depth first in sibling order, skipping inactive subtrees
    /// unless asked; `visit` returns false to stop.
    template <typename Visit> bool Walk(bool includeInactive, Visit&& visit) const
    {
        if (!includeInactive && !_activeInHierarchy)
            return true;
        if (!visit(*this))
            return false;
        if (!includeInactive && _activeChildren == 0)
            return true;
        for (const Owned<Node>& child : _children)
            if (!child->Walk(includeInactive, visit))
                return false;
        return true;
    }

protected:
    void Teardown() override;

private:
    friend class Component;
    friend class Scene;
    friend class SceneManager;

    template <typename T> static T* Match(const Owned<Component>& component)
    {
        if (!component || component->IsDestroyed())
            return nullptr;
        return CachedCast<T>(component.Get());
    }
    template <typename T> void AppendComponents(std::vector<Ref<T>>& found) const
    {
        for (const Owned<Component>& component : _components)
            if (T* match = Match<T>(component))
                found.emplace_back(component.Get(), match);
    }

    void Attach(Node* parent, Scene* scene, size_t index);
    /// The list it is one of: its parent's children, its scene's roots, or (detached) none.
    NodeList* Siblings() noexcept;
    const NodeList* Siblings() const noexcept;
    /// Gives the node at `index` of `siblings` a key between its neighbours', numbering the list afresh when they
    /// leave no room.
    static void KeyPlace(NodeList& siblings, size_t index) noexcept;
    /// Its index in `siblings` as its key finds it; their count when it is not there.
    size_t PlaceIn(const NodeList& siblings) const noexcept;
    Owned<Node> Detach();
    void SetScene(Scene* scene);
    void RefreshActive();
    void ComponentsChanged() noexcept;
    /// Adds `count` to the components that depend on their ancestry of this node's subtree and its ancestors'.
    void CountAncestryDependents(int64_t count) noexcept;
    void MarkMoved();
    void List();
    void Unlist() noexcept;
    bool ChainIsCurrent() const;
    void SettleChain() const;
    void Settle(uint64_t version);
    void SettleSubtree(uint64_t version);
    void SettleWaitingChildren();
    void AskForPlacement() const noexcept;
    static void TeardownAll(std::vector<Node*> roots);

    // Setting a placement stores it, marks only that node stale, lists it on the process-wide list of moved nodes
    // and counts a move. A node's world is current when neither it nor an ancestor is stale and each was made from
    // its parent's world as it is now (`_madeFrom`, the parent's version then). A read that finds the count of moves
    // where it was when the node was last made or found current (`_checkedAt`) needs no walk: nothing has moved
    // since. Otherwise it walks up to the first node known current, and makes the worlds from the topmost one that
    // is not down to itself; whichever of them has children stays listed for them. The physics step and drawing
    // first settle the whole list at once, each listed node's active subtree, parents before children. Most nodes
    // settled only moved, and making their worlds reads and writes three cache lines apart from the rest: the
    // hierarchy, versions, flags and local position, which is also what a child's settling reads of its parent besides
    // the world; the children, a few of them inside the node; the world. Only a node turned or scaled, or under axes
    // made anew, reads a fourth: the rest of its local placement, and its parent's lossy scale.
    static constexpr uint32_t NotMoved = UINT32_MAX;
    static inline uint64_t s_moves = 1; // the count of placement changes in the process
    // The count of moves when the list was last settled, while nothing was listed since: every active world is current
    // then. Zero, which the count never is, otherwise.
    static inline uint64_t s_settledAt = 0;

    Scene* _scene = nullptr; // cleared by teardown
    std::string _name;
    uint64_t _componentsVersion;
    // Its place among its siblings as a number that rises along their list, with room between neighbours, so that a
    // node finds its index by halving the list rather than by searching it; set whenever it takes a place there.
    uint64_t _siblingKey = 0;
    // Its children that are active in the hierarchy, beside the components version that a walk over the active nodes
    // reads anyway: a leaf, or a node whose children are all off, is walked without its list of children being read.
    uint32_t _activeChildren = 0;

    // What settling a node that only moved reads and writes of it, besides its world and its children, on one line:
    // the hierarchy, versions and flags, and the local position.
    alignas(64) Node* _parent = nullptr; // cleared by teardown and by the parent's destructor
    uint64_t _version = 0; // unique in the process: a new one each time `_world` is made
    uint64_t _madeFrom = 0; // the parent's `_version` when `_world` was made; 0 when made without a parent
    uint64_t _checkedAt = 0; // the count of moves when `_world` was last made or found current
    // The world's axes (its first three columns) and the lossy scale change only when the node is turned or scaled or
    // the axes above it change: the version of the world they were last made with, for its children. A node that only
    // moved keeps them and makes its position alone while its parent's axes are no newer than the parent's world it was
    // last made from: versions only rise, and a parent's axes are one of its worlds.
    uint64_t _axesVersion = 0;
    glm::vec3 _localPosition { 0 };
    uint32_t _movedAt = NotMoved; // the node's entry on the list of moved nodes
    // The components in its subtree, its own included, that depend on their ancestry (see HierarchyMoves): a move
    // counts only when this is not 0. Never too low; a subtree torn down leaves its own count behind.
    uint32_t _ancestryDependents = 0;
    bool _activeInHierarchy = false;
    bool _stale = false; // the local placement or the parent changed since `_world` was made
    bool _activeSelf : 1 = true;
    bool _tearingDown : 1 = false;
    bool _childrenWait : 1 = false; // made by a read while listed children may still be stale
    bool _eulerHintValid : 1 = true;
    bool _reshaped : 1 = true; // turned, scaled or given another parent since its axes were made, or never made
    // Its list of children holds any: the settling of a leaf, as most nodes settled are, leaves the list's line alone.
    bool _hasChildren : 1 = false;

    alignas(64) NodeList _children;

    // The first components inside the node, on a line of their own: finding a component or switching a node on or
    // off reads the list from the node's address alone, not from an array among the heap's small allocations.
    alignas(64) OwnedList<Component, 3> _components;

    alignas(64) glm::mat4 _world { 1 };

    // What making the axes reads besides: the turn and the scale, and the lossy scale a child's axes are made from.
    glm::quat _localRotation { 1, 0, 0, 0 };
    glm::vec3 _localScale { 1 };
    glm::vec3 _eulerHint { 0 };
    glm::vec3 _lossyScale { 1 };
};

template <typename T> Ref<T> Component::GetComponent() const
{
    return GetNode().GetComponent<T>();
}
template <typename T> Ref<T> Component::GetComponentInParent(bool includeInactive) const
{
    return GetNode().GetComponentInParent<T>(includeInactive);
}
template <typename T> Ref<T> Component::GetComponentInChildren(bool includeInactive) const
{
    return GetNode().GetComponentInChildren<T>(includeInactive);
}
template <typename T> std::vector<Ref<T>> Component::GetComponentsInChildren(bool includeInactive) const
{
    return GetNode().GetComponentsInChildren<T>(includeInactive);
}

} // namespace Engine
