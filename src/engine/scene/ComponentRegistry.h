#pragma once

#include "engine/base/Object.h"
#include "engine/scene/Component.h"

#include <string>
#include <string_view>
#include <tuple>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Engine {

/// Makes components by class name, so that templates can name them. Each class registers itself once from its own
/// source file, `REGISTER_COMPONENT(UI_ClaimPanel);`, under its name without namespaces; adding a class touches no
/// shared list. Two classes of one name are an error, logged, and the first stays.
class ComponentRegistry {
public:
    using Factory = Owned<Component> (*)();
    /// The fields of a component class, and the address its field accessors expect; null for a class without FIELDS.
    using Describer = const RecordInfo* (*)();
    using ToRecord = void* (*)(Component& component);

    /// A method declared with ACTIONS, called on a component of its class.
    using ActionInvoker = void (*)(Component& component);
    struct ActionEntry {
        std::string_view name;
        ActionInvoker invoke;
    };

    template <typename T> static bool Register(std::string_view name)
    {
        return Register(
            name, [] { return Owned<Component>(New<T>()); },
            []() -> const RecordInfo* {
                if constexpr (ReflectAccess::HasFields<T>)
                    return &RecordOf<T>();
                else
                    return nullptr;
            },
            [](Component& component) -> void* { return static_cast<T*>(&component); }, ActionsOf<T>(), typeid(T));
    }
    static bool Register(std::string_view name, Factory factory, Describer describer, ToRecord toRecord,
        std::vector<ActionEntry> actions, const std::type_info& type);
    /// A fresh component of that class, or an empty handle for a name nobody registered.
    static Owned<Component> Create(std::string_view name);
    static bool Has(std::string_view name);
    /// The registered name of a component's class, or empty.
    static std::string_view NameOf(const std::type_info& type);
    static std::vector<std::string> Names();
    /// The declared fields of a component of a registered class and the object they apply to; null record when the
    /// class is not registered or declares no fields.
    static std::pair<const RecordInfo*, void*> Fields(Component& component);
    /// Components that a template adds to a node before `name`, unless the node has them already (a UI widget's
    /// rectangle), so that the element can set their fields too.
    static bool AddCompanion(std::string_view name, std::string_view companion);
    static std::vector<std::string> CompanionsOf(std::string_view name);
    /// The action of that name declared by the component's class, or null.
    static ActionInvoker FindAction(const Component& component, std::string_view name);

private:
    template <typename T, size_t Index> static void InvokeAction(Component& component)
    {
        constexpr auto method = std::get<Index>(T::MorvaneActions());
        (static_cast<T&>(component).*method)();
    }
    template <typename T, size_t... Index> static std::vector<ActionEntry> MakeActions(std::index_sequence<Index...>)
    {
        const auto names = Detail::SplitNames(T::MorvaneActionNames());
        return { ActionEntry { names[Index], &InvokeAction<T, Index> }... };
    }
    template <typename T> static std::vector<ActionEntry> ActionsOf()
    {
        if constexpr (requires { T::MorvaneActions(); }) {
            constexpr size_t count = std::tuple_size_v<decltype(T::MorvaneActions())>;
            return MakeActions<T>(std::make_index_sequence<count> {});
        } else {
            return {};
        }
    }
};

namespace Detail {
std::string_view UnqualifiedName(std::string_view name);
}

} // namespace Engine

#define MORVANE_REGISTER_CONCAT2(a, b) a##b
#define MORVANE_REGISTER_CONCAT(a, b) MORVANE_REGISTER_CONCAT2(a, b)

/// Registers a component class with `ComponentRegistry`; write it once, at namespace scope in the class's .cpp file.
#define REGISTER_COMPONENT(Class)                                                                                      \
    [[maybe_unused]] static const bool MORVANE_REGISTER_CONCAT(morvaneComponentRegistered, __LINE__)                   \
        = ::Engine::ComponentRegistry::Register<Class>(::Engine::Detail::UnqualifiedName(#Class))
