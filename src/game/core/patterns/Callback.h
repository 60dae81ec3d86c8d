#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"

#include <concepts>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>

namespace Morvane::Template {

template <typename Signature> class Callback;

/// A callback tied to an owner, as requests on channels carry them ("hand me the effect you spawned"): either a
/// method of the owner or a function that lives as long as it. The owner is held weakly; calling a callback whose
/// owner is gone, or an empty one, does nothing and answers a default result. Two callbacks are equal when they name
/// the same owner and the same method (a function is equal only to copies of the same callback). Main thread only.
template <typename R, typename... Args> class Callback<R(Args...)> {
public:
    Callback() noexcept = default;
    Callback(std::nullptr_t) noexcept { }

    template <typename Owner, typename Method>
        requires std::derived_from<Owner, Engine::Object> && std::is_member_function_pointer_v<Method>
                     && std::is_invocable_r_v<R, Method, Owner*, Args...>
    Callback(Owner* owner, Method method)
        : _owner(owner)
        , _target(owner)
        , _invoke(&InvokeMethod<Owner, Method>)
    {
        static_assert(sizeof(Method) <= MethodSize && std::is_trivially_copyable_v<Method>);
        std::memcpy(_method, &method, sizeof(Method));
    }

    /// A function called only while `owner` lives.
    template <typename Owner>
        requires std::derived_from<Owner, Engine::Object>
    Callback(Owner* owner, std::function<R(Args...)> function)
        : _owner(owner)
        , _function(std::make_shared<std::function<R(Args...)>>(std::move(function)))
    {
    }

    /// Set, and its owner alive.
    explicit operator bool() const noexcept { return _owner && (_invoke || (_function && *_function)); }

    R operator()(Args... args) const
    {
        if (!*this) {
            if constexpr (std::is_void_v<R>)
                return;
            else
                return R {};
        }
        // The owner stays in memory for the call, even if it destroys itself.
        const Engine::Owned<Engine::Object> keep = _owner.Lock();
        if (_function)
            return (*_function)(std::forward<Args>(args)...);
        return _invoke(_target, _method, std::forward<Args>(args)...);
    }

    friend bool operator==(const Callback& a, const Callback& b) noexcept
    {
        if (a._function || b._function)
            return a._function == b._function && a._owner == b._owner;
        return a._owner == b._owner && a._invoke == b._invoke && std::memcmp(a._method, b._method, MethodSize) == 0;
    }

private:
    static constexpr size_t MethodSize = 16;
    using Invoker = R (*)(void* target, const unsigned char* method, Args... args);

    template <typename Owner, typename Method>
    static R InvokeMethod(void* target, const unsigned char* bytes, Args... args)
    {
        Method method;
        std::memcpy(&method, bytes, sizeof(Method));
        return std::invoke(method, static_cast<Owner*>(target), std::forward<Args>(args)...);
    }

    Engine::Ref<Engine::Object> _owner;
    void* _target = nullptr;
    Invoker _invoke = nullptr;
    alignas(void*) unsigned char _method[MethodSize] = {};
    std::shared_ptr<std::function<R(Args...)>> _function;
};

} // namespace Morvane::Template
