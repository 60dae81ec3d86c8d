#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Object.h"

#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <initializer_list>
#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

template <typename T = void> class Task;
template <typename T> class CompletionSource;

namespace Detail {

/// The shared state of a task: its outcome and who waits for it. Counted by the `Task` handles, the running
/// coroutine and any `CompletionSource`.
class TaskCoreBase {
public:
    enum class State : uint8_t { Running, Succeeded, Faulted, Canceled };

    TaskCoreBase() = default;
    TaskCoreBase(const TaskCoreBase&) = delete;
    TaskCoreBase& operator=(const TaskCoreBase&) = delete;
    virtual ~TaskCoreBase();

    void Retain() noexcept { ++_refs; }
    void Release() noexcept
    {
        if (--_refs == 0)
            delete this;
    }

    State GetState() const noexcept { return _state; }
    bool IsDone() const noexcept { return _state != State::Running; }
    void AddWaiter(std::coroutine_handle<> waiter);
    /// Records the current exception; `OperationCanceled` makes the task cancelled rather than faulted.
    void SetError(std::exception_ptr error) noexcept;
    /// Marks the task done (succeeded unless an error was set) and resumes its waiters in order.
    void Finish() noexcept;
    /// Rethrows the error, if any, and counts it as seen.
    void ThrowIfFailed();
    void Forget() noexcept;

    void RetainProducer() noexcept { ++_producers; }
    /// When the last producer goes without finishing the task, it ends cancelled so that nobody waits for ever.
    void ReleaseProducer() noexcept;

protected:
    void ReportIfUnseen() noexcept;

    uint32_t _refs = 0;
    uint32_t _producers = 0;
    State _state = State::Running;
    bool _hasError = false;
    bool _seen = false;
    bool _forgotten = false;
    std::exception_ptr _error;
    std::coroutine_handle<> _waiter;
    std::vector<std::coroutine_handle<>> _moreWaiters;
};

template <typename T> class TaskCore final : public TaskCoreBase {
public:
    template <typename U> void SetValue(U&& value) { _value.emplace(std::forward<U>(value)); }
    T Take()
    {
        ThrowIfFailed();
        if constexpr (std::is_copy_constructible_v<T>)
            return *_value;
        else
            return std::move(*_value);
    }
    const T& Peek()
    {
        ThrowIfFailed();
        return *_value;
    }

private:
    std::optional<T> _value;
};

template <> class TaskCore<void> final : public TaskCoreBase {
public:
    void Take() { ThrowIfFailed(); }
    void Peek() { ThrowIfFailed(); }
};

/// A counted pointer to a core.
template <typename T> class CoreRef {
public:
    CoreRef() noexcept = default;
    explicit CoreRef(TaskCore<T>* core) noexcept
        : _core(core)
    {
        if (_core)
            _core->Retain();
    }
    CoreRef(const CoreRef& other) noexcept
        : CoreRef(other._core)
    {
    }
    CoreRef(CoreRef&& other) noexcept
        : _core(std::exchange(other._core, nullptr))
    {
    }
    CoreRef& operator=(CoreRef other) noexcept
    {
        std::swap(_core, other._core);
        return *this;
    }
    ~CoreRef()
    {
        if (_core)
            _core->Release();
    }
    TaskCore<T>* operator->() const noexcept { return _core; }
    TaskCore<T>* Get() const noexcept { return _core; }
    explicit operator bool() const noexcept { return _core != nullptr; }

private:
    TaskCore<T>* _core = nullptr;
};

template <typename T> struct IsView : std::false_type { };
template <typename C, typename Traits> struct IsView<std::basic_string_view<C, Traits>> : std::true_type { };
template <typename E, size_t N> struct IsView<std::span<E, N>> : std::true_type { };
template <typename E> struct IsView<std::initializer_list<E>> : std::true_type { };
template <typename E> struct IsView<std::reference_wrapper<E>> : std::true_type { };

/// A task's first parameter may be a reference to an `Object`: that is the object a member task belongs to (or one
/// passed in), and the promise keeps it alive.
template <typename First>
constexpr bool IsPinnedOwner
    = std::is_lvalue_reference_v<First> && std::derived_from<std::remove_cvref_t<First>, Object>;

template <typename P> constexpr void CheckTaskParameter()
{
    static_assert(!std::is_reference_v<P>,
        "Task coroutines take their parameters by value: a reference may dangle once the task waits. A lambda "
        "coroutine is refused for the same reason (its captures live in the lambda); write a member task instead.");
    static_assert(!std::is_pointer_v<P>, "Task coroutines take no raw pointers: pass a Ref<T> or a value.");
    static_assert(!IsView<std::remove_cv_t<P>>::value,
        "Task coroutines take no views (string_view, span): pass an owning std::string or std::vector.");
}

template <typename... Args> constexpr bool CheckTaskParameters()
{
    (CheckTaskParameter<Args>(), ...);
    return true;
}

template <typename First, typename... Rest> constexpr bool CheckTaskFirst()
{
    if constexpr (IsPinnedOwner<First>)
        return CheckTaskParameters<Rest...>();
    else
        return CheckTaskParameters<First, Rest...>();
}

template <typename... Args> constexpr bool CheckTaskSignature()
{
    if constexpr (sizeof...(Args) == 0)
        return true;
    else
        return CheckTaskFirst<Args...>();
}

template <typename T> class PromiseBase {
public:
    PromiseBase()
        : _core(new TaskCore<T>)
    {
    }
    template <typename First, typename... Rest>
    explicit PromiseBase(First& first, Rest&...)
        : PromiseBase()
    {
        if constexpr (std::derived_from<std::remove_cv_t<First>, Object>)
            _owner = Owned<Object>(const_cast<std::remove_cv_t<First>*>(&first));
    }

    std::suspend_never initial_suspend() const noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <typename Promise> void await_suspend(std::coroutine_handle<Promise> handle) const noexcept
        {
            CoreRef<T> core = std::move(static_cast<PromiseBase&>(handle.promise())._core);
            // Frees the frame, and with it the pin on the owner, before anyone who waited runs on.
            handle.destroy();
            core->Finish();
        }
        void await_resume() const noexcept { }
    };
    FinalAwaiter final_suspend() const noexcept { return {}; }

    void unhandled_exception() noexcept { _core->SetError(std::current_exception()); }

    ~PromiseBase()
    {
        // A frame destroyed while suspended (the scheduler shutting down) ends its task cancelled.
        if (_core && !_core->IsDone()) {
            _core->SetError(std::make_exception_ptr(OperationCanceled()));
            _core->Finish();
        }
    }

protected:
    CoreRef<T> _core;
    Owned<Object> _owner;
};

template <typename T> class TaskPromise final : public PromiseBase<T> {
public:
    using PromiseBase<T>::PromiseBase;
    Task<T> get_return_object() noexcept;
    template <typename U>
        requires std::convertible_to<U&&, T>
    void return_value(U&& value)
    {
        this->_core->SetValue(std::forward<U>(value));
    }
};

template <> class TaskPromise<void> final : public PromiseBase<void> {
public:
    using PromiseBase<void>::PromiseBase;
    Task<void> get_return_object() noexcept;
    void return_void() const noexcept { }
};

} // namespace Detail

/// A flow that starts at once, runs to its first wait, and ends with a value, an error or a cancellation.
/// Awaiting a finished task continues inline; several may await one task (each gets a copy of the result), and a
/// task may be awaited long after it began. A coroutine's parameters are checked at compile time (no references,
/// pointers, views or lambdas), and a member task keeps its object in memory until it ends, so it may wake after the
/// object was destroyed: check `IsDestroyed()` or wait with `DestroyToken()`. An error nobody looked at is logged when
/// the last handle goes; `Forget()` logs it at once. Main thread only.
template <typename T> class [[nodiscard]] Task {
public:
    Task() noexcept = default;

    /// False for a default-constructed task, which cannot be awaited.
    bool IsValid() const noexcept { return bool(_core); }
    bool IsDone() const noexcept { return _core && _core->IsDone(); }
    bool IsSucceeded() const noexcept { return _core && _core->GetState() == State::Succeeded; }
    bool IsFaulted() const noexcept { return _core && _core->GetState() == State::Faulted; }
    bool IsCanceled() const noexcept { return _core && _core->GetState() == State::Canceled; }

    /// The result of a finished task; rethrows its error. Throws `std::logic_error` while it runs.
    decltype(auto) Result() const
    {
        if (!IsDone())
            throw std::logic_error("Task::Result read before the task finished");
        return _core->Peek();
    }

    /// Lets the task run on unobserved; an error it ends with is logged.
    void Forget() const noexcept
    {
        if (_core)
            _core->Forget();
    }

    template <typename U = T>
        requires(!std::is_void_v<U>)
    static Task FromResult(U value)
    {
        Detail::CoreRef<T> core(new Detail::TaskCore<T>);
        core->SetValue(std::move(value));
        core->Finish();
        return Task(std::move(core));
    }
    static Task FromException(std::exception_ptr error)
    {
        Detail::CoreRef<T> core(new Detail::TaskCore<T>);
        core->SetError(std::move(error));
        core->Finish();
        return Task(std::move(core));
    }
    static Task FromCanceled() { return FromException(std::make_exception_ptr(OperationCanceled())); }
    static Task Completed()
        requires std::is_void_v<T>
    {
        Detail::CoreRef<T> core(new Detail::TaskCore<T>);
        core->Finish();
        return Task(std::move(core));
    }

    struct Awaiter {
        Detail::CoreRef<T> core;
        bool await_ready() const
        {
            if (!core)
                throw std::logic_error("an empty Task was awaited");
            return core->IsDone();
        }
        void await_suspend(std::coroutine_handle<> waiter) const { core->AddWaiter(waiter); }
        T await_resume() const { return core->Take(); }
    };
    Awaiter operator co_await() const noexcept { return Awaiter { _core }; }

    /// Waits for the task without taking its result or error; for combinators.
    struct DoneAwaiter {
        Detail::CoreRef<T> core;
        bool await_ready() const noexcept { return !core || core->IsDone(); }
        void await_suspend(std::coroutine_handle<> waiter) const { core->AddWaiter(waiter); }
        void await_resume() const noexcept { }
    };
    DoneAwaiter WhenDone() const noexcept { return DoneAwaiter { _core }; }

private:
    using State = Detail::TaskCoreBase::State;
    friend class Detail::TaskPromise<T>;
    friend class CompletionSource<T>;
    explicit Task(Detail::CoreRef<T> core) noexcept
        : _core(std::move(core))
    {
    }

    Detail::CoreRef<T> _core;
};

/// A task that has already succeeded.
inline Task<> CompletedTask()
{
    return Task<>::Completed();
}

template <typename T> void Forget(const Task<T>& task) noexcept
{
    task.Forget();
}

namespace Detail {
template <typename T> Task<T> TaskPromise<T>::get_return_object() noexcept
{
    return Task<T>(this->_core);
}
inline Task<void> TaskPromise<void>::get_return_object() noexcept
{
    return Task<void>(this->_core);
}
} // namespace Detail

} // namespace Engine

template <typename T, typename... Args> struct std::coroutine_traits<Engine::Task<T>, Args...> {
    static_assert(Engine::Detail::CheckTaskSignature<Args...>());
    using promise_type = Engine::Detail::TaskPromise<T>;
};
