/*
 * Moves a component between its created, live and destroyed states and runs its callbacks at each
 * change. SetEnabled, Activate and Deactivate test flags first, so a repeated call changes
 * nothing, and Teardown passes through Deactivate before OnDestroy. Callbacks can re-enter these
 * methods, which is why the flags are written before a callback runs and read again after it.
 */
#include "engine/scene/Component.h"

#include "engine/base/ErrorBoundary.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneLoop.h"

#include <algorithm>
#include <fmt/format.h>

namespace Engine {

Component::~Component()
{
    Detail::SceneLoop::Disabled(*this);
}

void Component::ThrowNodeGone() const
{
    throw DeadObjectError("the node of a destroyed " + Detail::TypeName(typeid(*this)) + " was used");
}

Ref<Node> Component::NodeRef() const
{
    return IsDestroyed() ? Ref<Node>() : Ref<Node>(_node);
}

Scene* Component::GetScene() const
{
    return _node && !IsDestroyed() ? _node->GetScene() : nullptr;
}

void Component::SetEnabled(bool enabled)
{
    if (_enabled == enabled)
        return;
    _enabled = enabled;
    if (!_node || !_node->IsActiveInHierarchy() || IsDestroyed())
        return;
    if (enabled)
        Activate();
    else
        Deactivate();
}

CancellationToken Component::EnabledToken()
{
    if (!_live)
        return CancellationToken::Canceled();
    if (!_enabledSource)
        _enabledSource.emplace();
    return _enabledSource->Token();
}

void Component::Call(void (Component::*callback)(), std::string_view name)
{
    Guard(name, [this, callback] { (this->*callback)(); });
}

void Component::ReportCallbackError(std::string_view name) noexcept
{
    try {
        ReportException(fmt::format("{}.{}", Detail::TypeName(typeid(*this)), name), std::current_exception());
    } catch (...) {
    }
}

void Component::Activate()
{
    if (IsDestroyed())
        return;
    if (!_created) {
        _created = true;
        Guard("OnCreate", [this] { OnCreate(); });
    }
    // OnCreate may have disabled or destroyed this component or deactivated its node, so the
    // conditions are tested after it.
    if (_live || !_enabled || IsDestroyed() || !_node || !_node->IsActiveInHierarchy())
        return;
    _live = true;
    Guard("OnEnable", [this] { OnEnable(); });
    // If OnEnable disabled the component, Deactivate has already told the loop, and enrolling it
    // now would leave a disabled component there.
    if (_live)
        Detail::SceneLoop::Enabled(*this);
}

void Component::Deactivate()
{
    if (!_live)
        return;
    _live = false;
    // Cancelled and dropped, so the next enable hands out a fresh token rather than a cancelled
    // one.
    if (_enabledSource) {
        _enabledSource->Cancel();
        _enabledSource.reset();
    }
    Detail::SceneLoop::Disabled(*this);
    Guard("OnDisable", [this] { OnDisable(); });
}

void Component::Teardown()
{
    Deactivate();
    if (_created)
        Guard("OnDestroy", [this] { OnDestroy(); });
    if (Node* node = _node) {
        _node = nullptr;
        auto& components = node->_components;
        const auto found = std::find_if(
            components.begin(), components.end(), [this](const Owned<Component>& c) { return c.Get() == this; });
        // The node's bookkeeping runs just when the entry was still listed, so the ancestry count
        // drops once.
        if (found != components.end()) {
            components.erase(found);
            node->ComponentsChanged();
            if (_dependsOnAncestry)
                node->CountAncestryDependents(-1);
        }
    }
}

} // namespace Engine
