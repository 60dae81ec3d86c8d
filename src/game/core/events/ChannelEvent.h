#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"

#include <algorithm>
#include <concepts>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace Morvane::Template {

/// One event of an event channel: a list of (owner, method) listeners of one payload signature.
///
/// A raise calls the listeners synchronously in subscription order, over the list as it stood when the raise began:
/// a listener that subscribes or unsubscribes (itself or another) during a raise changes only later raises, so one
/// removed meanwhile is still called in this one. Owners are held weakly; a listener whose owner has been destroyed is
/// skipped and dropped. Subscribing twice runs twice; unsubscribing removes the most recent equal (owner, method)
/// pair. Nothing is queued for late listeners, and nothing is caught: a listener's exception ends the raise and
/// reaches the raiser. Subscribing replaces the list as a whole; a raise allocates nothing. Main thread only.
template <typename... Args> class ChannelEvent final {
public:
    ChannelEvent() = default;
    ChannelEvent(const ChannelEvent&) = delete;
    ChannelEvent& operator=(const ChannelEvent&) = delete;

    template <typename Owner, typename Method>
        requires std::derived_from<Owner, Engine::Object> && std::is_member_function_pointer_v<Method>
        && std::invocable<Method, Owner*, const Args&...>
    void Subscribe(Owner* owner, Method method)
    {
        static_assert(sizeof(Method) <= MethodSize && std::is_trivially_copyable_v<Method>);
        Listener listener { Engine::Ref<Engine::Object>(owner, owner), owner, &Invoke<Owner, Method>, {} };
        std::memcpy(listener.method, &method, sizeof(Method));
        auto next = LiveCopy();
        next->push_back(std::move(listener));
        _listeners = std::move(next);
    }

    template <typename Owner, typename Method>
        requires std::derived_from<Owner, Engine::Object> && std::is_member_function_pointer_v<Method>
    void Unsubscribe(Owner* owner, Method method)
    {
        if (!_listeners)
            return;
        unsigned char bytes[MethodSize] = {};
        std::memcpy(bytes, &method, sizeof(Method));
        const Engine::Ref<Engine::Object> key(owner, owner);
        auto next = LiveCopy();
        const auto found = std::find_if(next->rbegin(), next->rend(), [&](const Listener& listener) {
            return listener.owner == key && std::memcmp(listener.method, bytes, MethodSize) == 0;
        });
        if (found != next->rend())
            next->erase(std::next(found).base());
        _listeners = std::move(next);
    }

    void Raise(const Args&... args) const
    {
        if (!_listeners)
            return;
        // Holding the list keeps it whole while listeners replace it.
        const std::shared_ptr<const std::vector<Listener>> snapshot = _listeners;
        for (const Listener& listener : *snapshot) {
            const Engine::Owned<Engine::Object> keep = listener.owner.Lock();
            if (!keep)
                continue;
            listener.invoke(listener.target, listener.method, args...);
        }
    }

    /// Listeners whose owner is alive.
    size_t Count() const noexcept
    {
        if (!_listeners)
            return 0;
        return static_cast<size_t>(std::count_if(
            _listeners->begin(), _listeners->end(), [](const Listener& listener) { return listener.owner.IsAlive(); }));
    }
    void Clear() noexcept { _listeners.reset(); }

private:
    static constexpr size_t MethodSize = 16;
    using Invoker = void (*)(void* target, const unsigned char* method, const Args&... args);

    struct Listener {
        Engine::Ref<Engine::Object> owner;
        void* target; // the owner as the class its method was subscribed with
        Invoker invoke;
        alignas(void*) unsigned char method[MethodSize];
    };

    template <typename Owner, typename Method>
    static void Invoke(void* target, const unsigned char* bytes, const Args&... args)
    {
        Method method;
        std::memcpy(&method, bytes, sizeof(Method));
        std::invoke(method, static_cast<Owner*>(target), args...);
    }

    std::shared_ptr<std::vector<Listener>> LiveCopy() const
    {
        auto copy = std::make_shared<std::vector<Listener>>();
        if (_listeners)
            for (const Listener& listener : *_listeners)
                if (listener.owner.IsAlive())
                    copy->push_back(listener);
        return copy;
    }

    std::shared_ptr<const std::vector<Listener>> _listeners;
};

} // namespace Morvane::Template
