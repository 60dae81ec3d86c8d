#pragma once

#include "engine/base/Object.h"

#include <concepts>
#include <cstddef>
#include <cstring>
#include <functional>
#include <type_traits>
#include <vector>

namespace Engine {

/// The untyped half of `Event`: the subscription list and its rules.
class EventBase {
public:
    EventBase(const EventBase&) = delete;
    EventBase& operator=(const EventBase&) = delete;

    /// Subscriptions whose owner is alive.
    size_t Count() const noexcept;
    /// Drops every subscription of `owner`.
    void UnsubscribeAll(Object* owner);
    void Clear();

protected:
    static constexpr size_t MethodSize = 16;
    using AnyInvoker = void (*)();

    struct Entry {
        Detail::Life* life;
        void* target; // the owner, as the type its method was subscribed with
        AnyInvoker invoke;
        alignas(void*) unsigned char method[MethodSize];
        bool removed;
    };

    // A raise in progress; the event points at the innermost, so that its destructor can tell every raise it is gone.
    struct RaiseScope {
        explicit RaiseScope(EventBase& event) noexcept;
        ~RaiseScope();
        EventBase* event;
        RaiseScope* outer;
        bool gone = false;
    };

    EventBase() = default;
    ~EventBase();

    void Add(Object* owner, void* target, AnyInvoker invoke, const void* method);
    void Remove(Object* owner, const void* method);
    static Object* Owner(const Entry& entry) noexcept { return entry.life->object; }
    static void Retain(Object* object) noexcept { object->Retain(); }
    static void Release(Object* object) noexcept { object->Release(); }

    std::vector<Entry> _entries;

private:
    void Compact() noexcept;

    RaiseScope* _raise = nullptr;
    bool _dirty = false;
};

/// A list of (owner, method) subscriptions. Owners are held weakly: a destroyed owner is skipped and later dropped.
/// A subscription is removed by the same (owner, method) pair; duplicates are allowed, and unsubscribing removes the
/// last equal pair. `Raise` walks the list as it stood when the raise began, without allocating: subscriptions added
/// meanwhile wait for the next raise, removed ones are skipped, and a handler may destroy its owner, unsubscribe or
/// even free the event. A handler's exception ends the raise and reaches the raiser. Main thread only.
template <typename... Args> class Event final : public EventBase {
public:
    Event() = default;

    template <typename Owner, typename Method>
        requires std::derived_from<Owner, Object> && std::is_member_function_pointer_v<Method>
        && std::invocable<Method, Owner*, const Args&...>
    void Subscribe(Owner* owner, Method method)
    {
        static_assert(sizeof(Method) <= MethodSize && std::is_trivially_copyable_v<Method>);
        unsigned char bytes[MethodSize] = {};
        std::memcpy(bytes, &method, sizeof(Method));
        Add(owner, owner, reinterpret_cast<AnyInvoker>(&Invoke<Owner, Method>), bytes);
    }

    template <typename Owner, typename Method>
        requires std::derived_from<Owner, Object> && std::is_member_function_pointer_v<Method>
    void Unsubscribe(Owner* owner, Method method)
    {
        unsigned char bytes[MethodSize] = {};
        std::memcpy(bytes, &method, sizeof(Method));
        Remove(owner, bytes);
    }

    void Raise(const Args&... args)
    {
        RaiseScope scope(*this);
        const size_t count = _entries.size();
        for (size_t i = 0; i < count; ++i) {
            {
                const Entry& entry = _entries[i];
                if (entry.removed || entry.life->dead)
                    continue;
                const auto invoke = reinterpret_cast<Invoker>(entry.invoke);
                void* const target = entry.target;
                unsigned char method[MethodSize];
                std::memcpy(method, entry.method, MethodSize);
                Object* owner = Owner(entry);
                // The owner stays in memory for its call even if it destroys itself or drops its last owner.
                Retain(owner);
                struct Unpin {
                    Object* object;
                    ~Unpin() { Release(object); }
                } unpin { owner };
                invoke(target, method, args...);
            }
            if (scope.gone)
                return;
        }
    }

private:
    using Invoker = void (*)(void* target, const unsigned char* method, const Args&... args);

    template <typename Owner, typename Method>
    static void Invoke(void* target, const unsigned char* bytes, const Args&... args)
    {
        Method method;
        std::memcpy(&method, bytes, sizeof(Method));
        std::invoke(method, static_cast<Owner*>(target), args...);
    }
};

} // namespace Engine
