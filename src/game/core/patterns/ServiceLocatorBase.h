#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Morvane::Template {

/// A registry of services keyed by the exact type they were registered under, usually an interface:
/// `Register<IRewardService>(manager)` is found by `Get<IRewardService>()` only, never by the manager's class or by a
/// base interface. It holds weak references: removing a registration neither destroys nor tells the service, and a
/// service destroyed elsewhere reads as missing. Registrations made while a scope is open carry its name, so that a
/// scene's services can be dropped together. Main thread only.
class ServiceLocatorBase {
public:
    ServiceLocatorBase(const ServiceLocatorBase&) = delete;
    ServiceLocatorBase& operator=(const ServiceLocatorBase&) = delete;

    /// Stores `service` under T, replacing any earlier registration of T. A null service is a registration too
    /// (`Has` is true, `Get` is empty). Throws `std::invalid_argument` for a service that is no `Engine::Object`.
    template <typename T> void Register(T* service)
    {
        Engine::Object* object = nullptr;
        if (service) {
            object = dynamic_cast<Engine::Object*>(service);
            if (!object)
                throw std::invalid_argument("a registered service must be an Engine::Object");
        }
        Store(typeid(T), Entry { Engine::Ref<Engine::Object>(object, object), service });
    }
    template <typename T> void Register(const Engine::Ref<T>& service) { Register<T>(service.TryGet()); }
    template <typename T> void Register(const Engine::Owned<T>& service) { Register<T>(service.Get()); }

    /// True when a registration of T was removed, with its scope tag.
    template <typename T> bool Unregister() { return Remove(typeid(T)); }

    /// The service registered under T; a false handle when none is, or when it was destroyed.
    template <typename T> Engine::Ref<T> Get() const
    {
        const Entry* entry = Find(typeid(T));
        if (!entry || !entry->object)
            return {};
        return Engine::Ref<T>(entry->object.GetObject(), static_cast<T*>(entry->service));
    }

    /// Whether T is registered, also with a null service.
    template <typename T> bool Has() const { return Find(typeid(T)) != nullptr; }

    /// Opens `scope`, replacing an open one; scopes do not nest.
    void BeginScope(std::string scope);
    void EndScope();
    /// Removes every registration tagged with `scope`.
    void ClearScope(std::string_view scope);
    /// Removes all registrations and tags; an open scope stays open.
    void Clear();

protected:
    ServiceLocatorBase() = default;
    ~ServiceLocatorBase() = default;

private:
    struct Entry {
        Engine::Ref<Engine::Object> object;
        void* service; // the object as the registered type
    };

    void Store(std::type_index type, Entry entry);
    bool Remove(std::type_index type);
    const Entry* Find(std::type_index type) const;

    std::unordered_map<std::type_index, Entry> _services;
    std::unordered_map<std::type_index, std::string> _scopes;
    std::optional<std::string> _currentScope;
    std::vector<std::type_index> _scopeRemoveBuffer;
};

} // namespace Morvane::Template
