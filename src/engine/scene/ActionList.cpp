/*
 * Wires named component methods into a list and runs them in the order they were added. Add
 * accepts a name that ComponentRegistry finds for the target's runtime class, and Invoke looks the
 * same name up again at call time. Registrations are not removed, so the second lookup needs no
 * null check.
 */
#include "engine/scene/ActionList.h"

#include "engine/base/ErrorBoundary.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"

namespace Engine {

bool ActionList::Add(const Ref<Component>& target, std::string method)
{
    Component* component = target.TryGet();
    if (!component || !ComponentRegistry::FindAction(*component, method))
        return false;
    _actions.push_back({ target, std::move(method) });
    return true;
}

void ActionList::Invoke() const
{
    // A copy: an action may change the list it was called from.
    const std::vector<Action> actions = _actions;
    for (const Action& action : actions) {
        Component* component = action.target.TryGet();
        if (!component)
            continue;
        const auto invoke = ComponentRegistry::FindAction(*component, action.method);
        // An action may destroy its own component; this handle holds the memory until RunGuarded
        // has returned.
        const Owned<Component> keep(component);
        RunGuarded(action.method, [&] { invoke(*component); });
    }
}

TypeInfo TypeDescriber<ActionList>::Describe()
{
    // Two actions on a node named door read "#door.Open, #door.Close"; a destroyed target shows as
    // "#?.Open".
    static const TextOps ops {
        [](const void* value) {
            std::string text;
            for (const ActionList::Action& action : static_cast<const ActionList*>(value)->Actions()) {
                if (!text.empty())
                    text += ", ";
                const Component* component = action.target.TryGet();
                const Ref<Node> node = component ? component->NodeRef() : Ref<Node>();
                text += "#" + (node ? node->Name() : std::string("?")) + "." + action.method;
            }
            return text;
        },
        [](std::string_view, void*) { return false; },
    };
    TypeInfo info { TypeKind::Text, "ActionList" };
    info.text = &ops;
    return info;
}

} // namespace Engine
