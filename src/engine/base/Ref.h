#pragma once

#include "engine/base/CachedCast.h"
#include "engine/base/Object.h"

#include <concepts>
#include <cstddef>
#include <functional>
#include <utility>

namespace Engine {

/// Keeps an object's memory alive for one expression; what `Ref::operator->` returns, so that a call through a `Ref`
/// cannot free its own target halfway. Never store one.
template <typename T> class Pin {
public:
    Pin(Object* object, T* ptr) noexcept
        : _object(object)
        , _ptr(ptr)
    {
        _object->Retain();
    }
    Pin(const Pin&) = delete;
    Pin& operator=(const Pin&) = delete;
    ~Pin() { _object->Release(); }
    T* operator->() const noexcept { return _ptr; }

private:
    Object* _object;
    T* _ptr;
};

/// The way to keep someone else's object, also through an interface. Weak: it never keeps the object alive, and it is
/// false once the object is destroyed (a pooled, inactive object is alive). Using a false one throws
/// `DeadObjectError`. Main thread only.
template <typename T> class Ref {
public:
    Ref() noexcept = default;
    Ref(std::nullptr_t) noexcept { }
    template <typename U>
        requires std::derived_from<U, Object> && std::convertible_to<U*, T*>
    Ref(U* object)
        : Ref(object, object)
    {
    }
    template <typename U>
        requires std::derived_from<U, Object> && std::convertible_to<U*, T*>
    Ref(U& object)
        : Ref(&object, &object)
    {
    }
    /// A handle to `ptr`, which is `object` seen through one of its interfaces.
    Ref(Object* object, T* ptr)
        : _ptr(ptr)
    {
        if (!object || !ptr) {
            _ptr = nullptr;
            return;
        }
        _life = object->LifeBlock();
        ++_life->weak;
    }
    template <typename U>
        requires std::convertible_to<U*, T*>
    Ref(const Owned<U>& owned)
        : Ref(owned.GetObject(), owned.Get())
    {
    }
    Ref(const Ref& other) noexcept
        : _life(other._life)
        , _ptr(other._ptr)
    {
        if (_life)
            ++_life->weak;
    }
    Ref(Ref&& other) noexcept
        : _life(std::exchange(other._life, nullptr))
        , _ptr(std::exchange(other._ptr, nullptr))
    {
    }
    template <typename U>
        requires std::convertible_to<U*, T*>
    Ref(const Ref<U>& other) noexcept
        : _life(other._life)
        , _ptr(other._ptr)
    {
        if (_life)
            ++_life->weak;
    }
    ~Ref() { Detail::ReleaseLife(_life); }
    Ref& operator=(Ref other) noexcept
    {
        std::swap(_life, other._life);
        std::swap(_ptr, other._ptr);
        return *this;
    }

    explicit operator bool() const noexcept { return _life && !_life->dead; }
    bool IsAlive() const noexcept { return _life && !_life->dead; }

    Pin<T> operator->() const { return Pin<T>(Target(), _ptr); }
    /// The object itself; the caller must not keep the reference past the current call.
    T& operator*() const
    {
        Target();
        return *_ptr;
    }
    /// The object itself, throwing when dead. For passing down a call; never store it.
    T* Get() const
    {
        Target();
        return _ptr;
    }
    /// The object itself, or null when dead.
    T* TryGet() const noexcept { return IsAlive() ? _ptr : nullptr; }
    /// The object behind the handle, null when dead.
    Object* GetObject() const noexcept { return IsAlive() ? _life->object : nullptr; }
    /// An owner for the object, empty when dead. For engine code that must keep it across a wait.
    Owned<Object> Lock() const noexcept { return IsAlive() ? Owned<Object>(_life->object) : Owned<Object>(); }

    void Reset() noexcept { Ref().Swap(*this); }
    void Swap(Ref& other) noexcept
    {
        std::swap(_life, other._life);
        std::swap(_ptr, other._ptr);
    }

    /// Two handles are equal when they name the same object, alive or not.
    template <typename U> bool operator==(const Ref<U>& other) const noexcept { return Identity() == other.Identity(); }
    bool operator==(std::nullptr_t) const noexcept { return !IsAlive(); }
    /// Names the object for comparing and hashing; stays the same after it dies.
    const void* Identity() const noexcept { return _life; }
    size_t Hash() const noexcept { return std::hash<const void*>()(_life); }

private:
    template <typename U> friend class Ref;

    Object* Target() const
    {
        if (!_life) [[unlikely]]
            Detail::ThrowEmptyHandle("Ref", typeid(T));
        if (_life->dead) [[unlikely]]
            Detail::ThrowDeadHandle("Ref", typeid(T));
        return _life->object;
    }

    Detail::Life* _life = nullptr;
    T* _ptr = nullptr;
};

/// The same object seen as `U`, or a false handle when it is dead or is no `U`.
template <typename U, typename T> Ref<U> RefCast(const Ref<T>& ref)
{
    Object* object = ref.GetObject();
    if (!object)
        return {};
    return Ref<U>(object, CachedCast<U>(object));
}

/// A handle to `object` seen as `U`; false when it is no `U`.
template <typename U> Ref<U> RefCast(Object* object)
{
    if (!object || object->IsDestroyed())
        return {};
    return Ref<U>(object, CachedCast<U>(object));
}

} // namespace Engine

template <typename T> struct std::hash<Engine::Ref<T>> {
    size_t operator()(const Engine::Ref<T>& ref) const noexcept { return ref.Hash(); }
};
