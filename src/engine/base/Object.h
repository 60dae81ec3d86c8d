#pragma once

#include "engine/base/CancellationSource.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>

namespace Engine {

class Object;
template <typename T> class Owned;

namespace Detail {

/// The part of an object that outlives it, so that weak handles can tell it is gone.
struct Life {
    Object* object = nullptr; // null once the memory is freed
    uint32_t weak = 1; // handles pointing here, plus one held by the object while its memory lives
    bool dead = false; // destroyed or freed
};

void ReleaseLife(Life* life) noexcept;
std::string TypeName(const std::type_info& type);
/// Throws `DeadObjectError` for an empty handle of `type`; out of line, so that the checks stay small.
[[noreturn]] void ThrowEmptyHandle(const char* handle, const std::type_info& type);
/// Throws `DeadObjectError` for a handle of `type` whose object is destroyed.
[[noreturn]] void ThrowDeadHandle(const char* handle, const std::type_info& type);

} // namespace Detail

/// Thrown when an empty or dead handle is used.
class DeadObjectError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// The reference-counted base of components, services, channels and models. Main thread only.
/// Make them with `New<T>()`; an object built on the stack or as a member is never freed by its handles.
/// Destroying is separate from freeing: `Destroy()` marks the object dead at the end of the frame (every `Ref` to it
/// turns false, `DestroyToken()` is cancelled), while its memory lives on until the last `Owned` (a task's promise,
/// a raise in progress) lets go. An object whose last `Owned` goes before it was destroyed is destroyed and freed.
class Object {
public:
    Object() noexcept;
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    bool IsDestroyed() const noexcept { return _destroyed; }
    /// Unique within the process, never reused.
    int64_t InstanceId() const noexcept { return _instanceId; }
    /// Cancelled when this object is destroyed; already cancelled if it is.
    CancellationToken DestroyToken();

    /// Destroys this object at the end of the frame. Calling it again does nothing.
    void Destroy();
    /// Destroys this object now: `Teardown()` runs, then every handle turns false. The memory stays while owned.
    void DestroyImmediate();

    /// Destroys what `Destroy()` asked for, including what those destructions ask for in turn. The frame loop calls it.
    static void DestroyPending();
    static size_t PendingDestroyCount() noexcept;

protected:
    /// Runs once, first thing in destruction, while every handle is still alive. An override that tears down several
    /// objects at once (a subtree) calls `MarkDestroyed` on each when all their callbacks have run.
    virtual void Teardown() { }
    static void MarkDestroyed(Object& object) noexcept;

private:
    template <typename T> friend class Owned;
    template <typename T> friend class Ref;
    template <typename T> friend class Pin;
    friend class EventBase;

    void Retain() noexcept { ++_strong; }
    void Release() noexcept
    {
        if (--_strong == 0)
            delete this;
    }
    Detail::Life* LifeBlock() { return _life ? _life : MakeLifeBlock(); }
    Detail::Life* MakeLifeBlock();

    uint32_t _strong = 1; // one held by whoever made it; `New` hands that one to its `Owned`
    Detail::Life* _life = nullptr;
    std::optional<CancellationSource> _destroySource;
    int64_t _instanceId;
    bool _destroyed = false;
    bool _destroyStarted = false;
    bool _destroyQueued = false;
};

/// A strong handle: keeps an object's memory alive. Owners hold their objects this way (a scene its objects, a
/// registry its services); everyone else holds a `Ref`. Two objects that own each other are never freed.
template <typename T> class Owned {
public:
    Owned() noexcept = default;
    Owned(std::nullptr_t) noexcept { }
    /// Adds an owner to an object that already lives.
    explicit Owned(T* object) noexcept
        requires std::derived_from<T, Object>
        : _object(object)
        , _ptr(object)
    {
        if (_object)
            _object->Retain();
    }
    Owned(const Owned& other) noexcept
        : _object(other._object)
        , _ptr(other._ptr)
    {
        if (_object)
            _object->Retain();
    }
    Owned(Owned&& other) noexcept
        : _object(std::exchange(other._object, nullptr))
        , _ptr(std::exchange(other._ptr, nullptr))
    {
    }
    template <typename U>
        requires std::convertible_to<U*, T*>
    Owned(const Owned<U>& other) noexcept
        : _object(other._object)
        , _ptr(other._ptr)
    {
        if (_object)
            _object->Retain();
    }
    template <typename U>
        requires std::convertible_to<U*, T*>
    Owned(Owned<U>&& other) noexcept
        : _object(std::exchange(other._object, nullptr))
        , _ptr(std::exchange(other._ptr, nullptr))
    {
    }
    ~Owned()
    {
        if (_object)
            _object->Release();
    }
    Owned& operator=(Owned other) noexcept
    {
        std::swap(_object, other._object);
        std::swap(_ptr, other._ptr);
        return *this;
    }

    /// Takes over the creator's reference of a fresh object; `New` uses it.
    static Owned Adopt(T* object) noexcept
    {
        Owned owned;
        owned._object = object;
        owned._ptr = object;
        return owned;
    }

    /// True while it holds an object, destroyed or not: an owner may still look at what it owns.
    explicit operator bool() const noexcept { return _ptr != nullptr; }
    T* Get() const noexcept { return _ptr; }
    T* operator->() const
    {
        if (!_ptr) [[unlikely]]
            Detail::ThrowEmptyHandle("Owned", typeid(T));
        return _ptr;
    }
    T& operator*() const { return *operator->(); }
    Object* GetObject() const noexcept { return _object; }
    void Reset() noexcept { Owned().Swap(*this); }
    void Swap(Owned& other) noexcept
    {
        std::swap(_object, other._object);
        std::swap(_ptr, other._ptr);
    }

    friend bool operator==(const Owned& a, const Owned& b) noexcept { return a._object == b._object; }

private:
    template <typename U> friend class Owned;
    Object* _object = nullptr;
    T* _ptr = nullptr;
};

/// Makes an object owned by the returned handle.
template <typename T, typename... Args>
    requires std::derived_from<T, Object>
Owned<T> New(Args&&... args)
{
    return Owned<T>::Adopt(new T(std::forward<Args>(args)...));
}

} // namespace Engine
