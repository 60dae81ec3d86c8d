#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

#include <string>
#include <string_view>
#include <tuple>
#include <vector>

/// Declares the methods of a component that a template may wire to an `ActionList` (a button's click, a step's
/// start), in the class body: `ACTIONS(UI_LobbyPanel, OpenFriendMatchPopup, Close)`. Each takes no argument. A class
/// with its own ACTIONS does not inherit its base's: list those again.
#define ACTIONS(Class, ...)                                                                                            \
    friend class ::Engine::ComponentRegistry;                                                                          \
    static constexpr std::string_view MorvaneActionNames()                                                             \
    {                                                                                                                  \
        return #__VA_ARGS__;                                                                                           \
    }                                                                                                                  \
    static constexpr auto MorvaneActions()                                                                             \
    {                                                                                                                  \
        return std::tuple { MORVANE_FOR_EACH(MORVANE_ACTION_POINTER, Class, __VA_ARGS__) };                            \
    }

#define MORVANE_ACTION_POINTER(Class, method) &Class::method,

namespace Engine {

/// Methods wired in a template, "#door.Open, Close", called in order by `Invoke`. Each target is held weakly and
/// skipped once destroyed; each call is an error boundary, so one failing action leaves the others to run. Main
/// thread only.
class ActionList {
public:
    struct Action {
        Ref<Component> target;
        std::string method;
    };

    /// False when the target's class declares no action of that name.
    bool Add(const Ref<Component>& target, std::string method);
    void Invoke() const;
    bool IsEmpty() const noexcept { return _actions.empty(); }
    size_t Count() const noexcept { return _actions.size(); }
    const std::vector<Action>& Actions() const noexcept { return _actions; }
    void Clear() noexcept { _actions.clear(); }

private:
    std::vector<Action> _actions;
};

/// Action lists bind in templates only: their text form is written for reading, never read back.
template <> struct TypeDescriber<ActionList> {
    static TypeInfo Describe();
};

} // namespace Engine
