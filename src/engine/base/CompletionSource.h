#pragma once

#include "engine/base/Task.h"

#include <exception>
#include <utility>

namespace Engine {

/// A task finished by hand: hand out `Task()` to any number of waiters, then set a result, an error or a
/// cancellation once. Copies share one task. When the last copy goes unfinished, the task ends cancelled, so that no
/// waiter waits for ever. Setting it resumes the waiters inline, in the order they began to wait. Main thread only.
template <typename T = void> class CompletionSource {
public:
    CompletionSource()
        : _core(new Detail::TaskCore<T>)
    {
        _core->RetainProducer();
    }
    CompletionSource(const CompletionSource& other) noexcept
        : _core(other._core)
    {
        if (_core)
            _core->RetainProducer();
    }
    CompletionSource(CompletionSource&& other) noexcept
        : _core(std::move(other._core))
    {
    }
    CompletionSource& operator=(CompletionSource other) noexcept
    {
        std::swap(_core, other._core);
        return *this;
    }
    ~CompletionSource()
    {
        if (_core)
            _core->ReleaseProducer();
    }

    Engine::Task<T> Task() const noexcept { return Engine::Task<T>(_core); }
    bool IsDone() const noexcept { return !_core || _core->IsDone(); }

    template <typename U = T>
        requires(!std::is_void_v<U>)
    bool TrySetResult(U value)
    {
        if (IsDone())
            return false;
        _core->SetValue(std::move(value));
        _core->Finish();
        return true;
    }
    bool TrySetResult()
        requires std::is_void_v<T>
    {
        if (IsDone())
            return false;
        _core->Finish();
        return true;
    }
    bool TrySetException(std::exception_ptr error)
    {
        if (IsDone() || !error)
            return false;
        _core->SetError(std::move(error));
        _core->Finish();
        return true;
    }
    bool TrySetCanceled() { return TrySetException(std::make_exception_ptr(OperationCanceled())); }

private:
    Detail::CoreRef<T> _core;
};

} // namespace Engine
