/*
 * Keeps one table of component classes, filled by Register and read by the lookups. Names lead to
 * factories and companions; runtime types lead to names, fields and actions. Entries are added and
 * never erased, so pointers and string views into the maps stay valid while the registry lives.
 */
#include "engine/scene/ComponentRegistry.h"

#include "engine/base/Log.h"
#include "engine/scene/ComponentFactory.h"

#include <map>
#include <typeindex>

namespace Engine {
namespace {

struct Entry {
    ComponentRegistry::Factory factory;
    ComponentRegistry::Describer describer;
    ComponentRegistry::ToRecord toRecord;
    std::vector<ComponentRegistry::ActionEntry> actions;
    const std::type_info* type;
};

struct Registry {
    std::map<std::string, Entry, std::less<>> byName;
    std::map<std::type_index, std::string> names;
    // Points into byName, whose std::map nodes do not move when more classes are added.
    std::map<std::type_index, const Entry*> byType;
    std::map<std::string, std::vector<std::string>, std::less<>> companions;
};

// Built on first use, so that registrations from static initialisers in any order find it.
Registry& R()
{
    static Registry registry;
    return registry;
}

} // namespace

namespace Detail {
std::string_view UnqualifiedName(std::string_view name)
{
    // For "Engine::Button" rfind gives 6 and the result starts at 8, "Button"; a name without a
    // qualifier comes back whole. The result views the caller's text.
    const size_t colon = name.rfind("::");
    return colon == std::string_view::npos ? name : name.substr(colon + 2);
}
} // namespace Detail

bool ComponentRegistry::Register(std::string_view name, Factory factory, Describer describer, ToRecord toRecord,
    std::vector<ActionEntry> actions, const std::type_info& type)
{
    Registry& registry = R();
    if (const auto found = registry.byName.find(name); found != registry.byName.end()) {
        // Registering the same class again under its name returns false without a log; an error is
        // logged for a different type.
        if (*found->second.type != type)
            Log::Error("Scene", "two component classes are named {}; the second is not registered", name);
        return false;
    }
    const auto [entry, added]
        = registry.byName.emplace(std::string(name), Entry { factory, describer, toRecord, std::move(actions), &type });
    // emplace keeps an existing key, so a class registered under two names can be created by
    // either, while NameOf reports the first.
    registry.names.emplace(std::type_index(type), std::string(name));
    registry.byType.emplace(std::type_index(type), &entry->second);
    return true;
}

Owned<Component> ComponentRegistry::Create(std::string_view name)
{
    const auto found = R().byName.find(name);
    if (found == R().byName.end())
        return {};
    return found->second.factory();
}

ComponentRegistry::Factory FindComponentFactory(std::string_view name)
{
    const auto found = R().byName.find(name);
    return found == R().byName.end() ? nullptr : found->second.factory;
}

bool ComponentRegistry::Has(std::string_view name)
{
    return R().byName.contains(name);
}

std::string_view ComponentRegistry::NameOf(const std::type_info& type)
{
    const auto found = R().names.find(std::type_index(type));
    return found == R().names.end() ? std::string_view() : std::string_view(found->second);
}

std::pair<const RecordInfo*, void*> ComponentRegistry::Fields(Component& component)
{
    // typeid on a reference gives the runtime class, so an unregistered subclass is not found
    // through its registered base.
    const auto found = R().byType.find(std::type_index(typeid(component)));
    if (found == R().byType.end())
        return { nullptr, nullptr };
    const RecordInfo* record = found->second->describer();
    // toRecord casts to the concrete class, whose address can differ from the Component's under
    // multiple inheritance; without a record it is not called.
    return { record, record ? found->second->toRecord(component) : nullptr };
}

ComponentRegistry::ActionInvoker ComponentRegistry::FindAction(const Component& component, std::string_view name)
{
    const auto found = R().byType.find(std::type_index(typeid(component)));
    if (found == R().byType.end())
        return nullptr;
    for (const ActionEntry& action : found->second->actions)
        if (action.name == name)
            return action.invoke;
    return nullptr;
}

std::vector<std::string> ComponentRegistry::Names()
{
    std::vector<std::string> names;
    for (const auto& [name, entry] : R().byName)
        names.push_back(name);
    return names;
}

bool ComponentRegistry::AddCompanion(std::string_view name, std::string_view companion)
{
    // Neither name has to be registered yet, and a companion added twice is listed twice.
    R().companions[std::string(name)].emplace_back(companion);
    return true;
}

std::vector<std::string> ComponentRegistry::CompanionsOf(std::string_view name)
{
    const auto found = R().companions.find(name);
    return found == R().companions.end() ? std::vector<std::string>() : found->second;
}

} // namespace Engine
