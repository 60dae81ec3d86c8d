#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace Engine {

class Node;
class Scene;

namespace Detail {
class SceneLoop;
}

/// The base of behaviours that live on a node. The engine calls, in this order: `OnCreate` once, when the node is
/// first active in the hierarchy (not while it sits under an inactive parent); `OnEnable` each time the component
/// becomes enabled on an active node; `OnStart` once, before its first frame; `OnUpdate` and `OnLateUpdate` every
/// frame while enabled; `OnDisable` when either goes off; `OnDestroy` once, if `OnCreate` ran. Enable and disable run
/// synchronously inside the call that changed activity. `OnFocus`, `OnPause`, `OnQuit` and `OnRectSizeChanged`
/// reach components of active nodes. Every callback is an error boundary: what it throws is logged and ends that
/// one call. Unsafe: main thread only; a callback may run inside any call that activates, moves or destroys nodes.
class Component : public Object {
public:
    /// The node it sits on; throws `DeadObjectError` once the component or its node is destroyed.
    Node& GetNode() const
    {
        if (!_node || IsDestroyed()) [[unlikely]]
            ThrowNodeGone();
        return *_node;
    }
    Ref<Node> NodeRef() const;
    /// The node's scene, or null when it sits in none.
    Scene* GetScene() const;

    /// The component's own flag, apart from the node's activity.
    bool IsEnabled() const noexcept { return _enabled; }
    void SetEnabled(bool enabled);
    /// Enabled, on a node that is active in the hierarchy, and its OnEnable has run.
    bool IsActiveAndEnabled() const noexcept { return _live; }
    /// Cancelled when the component is next disabled (its node deactivated) or destroyed; already cancelled while it
    /// is not enabled. For routines that must end with the component, such as a once-a-second refresh.
    CancellationToken EnabledToken();

    /// The other components of the same node and of its relatives; see `Node`.
    template <typename T> Ref<T> GetComponent() const;
    template <typename T> Ref<T> GetComponentInParent(bool includeInactive = false) const;
    template <typename T> Ref<T> GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const;

protected:
    Component() = default;
    ~Component() override;
    /// For a kind of component whose state depends on its node's ancestors (a canvas: whether it lies under another),
    /// called by its constructor: a move of a subtree that holds one counts in `HierarchyMoves`.
    void DependOnAncestry() noexcept { _dependsOnAncestry = true; }

    virtual void OnCreate() { }
    virtual void OnEnable() { }
    virtual void OnStart() { }
    virtual void OnUpdate() { _skipsUpdate = true; }
    virtual void OnLateUpdate() { _skipsLateUpdate = true; }
    virtual void OnDisable() { }
    virtual void OnDestroy() { }
    virtual void OnFocus(bool hasFocus) { }
    virtual void OnPause(bool isPaused) { }
    virtual void OnQuit() { }
    /// The UI layout changed the size of this node's rectangle.
    virtual void OnRectSizeChanged() { }

    /// Destroying a component alone runs its disable and destroy callbacks and removes it from its node.
    void Teardown() override;

private:
    friend class Node;
    friend class Scene;
    friend class SceneManager;
    friend class Detail::SceneLoop;

    [[noreturn]] void ThrowNodeGone() const;
    void Activate();
    void Deactivate();
    void Call(void (Component::*callback)(), std::string_view name);
    // Runs one callback as its own flow, with the component kept in memory even if the callback destroys it.
    template <typename Function> void Guard(std::string_view name, Function&& function)
    {
        const Owned<Component> keep(this);
        try {
            function();
        } catch (...) {
            ReportCallbackError(name);
        }
    }
    void ReportCallbackError(std::string_view name) noexcept;

    Node* _node = nullptr; // cleared when the node lets go of it
    std::optional<CancellationSource> _enabledSource;
    int32_t _loopIndex = -1;
    bool _enabled = true;
    bool _created = false;
    bool _live = false;
    bool _started = false;
    bool _startQueued = false;
    bool _skipsUpdate = false;
    bool _skipsLateUpdate = false;
    bool _dependsOnAncestry = false;
};

} // namespace Engine
