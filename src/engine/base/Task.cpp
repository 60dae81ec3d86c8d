/*
 * Takes a task from running to one final outcome: an error is recorded first, then `Finish`
 * settles the state and resumes the waiters. Once done, the outcome no longer changes. A fault
 * that nobody rethrew is reported once, when the core dies or, if forgotten, as soon as it is
 * done.
 */
#include "engine/base/Task.h"

#include "engine/base/ErrorBoundary.h"

namespace Engine::Detail {

TaskCoreBase::~TaskCoreBase()
{
    ReportIfUnseen();
}

void TaskCoreBase::AddWaiter(std::coroutine_handle<> waiter)
{
    if (!_waiter)
        _waiter = waiter;
    else
        _moreWaiters.push_back(waiter);
}

void TaskCoreBase::SetError(std::exception_ptr error) noexcept
{
    if (IsDone() || !error)
        return;
    _hasError = true;
    _error = std::move(error);
}

void TaskCoreBase::Finish() noexcept
{
    if (IsDone())
        return;
    _state = State::Succeeded;
    if (_hasError) {
        _state = State::Faulted;
        try {
            // An `exception_ptr` shows its type only when rethrown and caught.
            std::rethrow_exception(_error);
        } catch (const OperationCanceled&) {
            _state = State::Canceled;
        } catch (...) {
        }
    }
    Retain(); // a waiter may drop the last handle
    if (_forgotten)
        ReportIfUnseen();
    // Emptied into locals first, so resumed code cannot change the list being walked.
    std::coroutine_handle<> first = std::exchange(_waiter, nullptr);
    std::vector<std::coroutine_handle<>> more = std::move(_moreWaiters);
    if (first)
        first.resume();
    for (std::coroutine_handle<> waiter : more)
        waiter.resume();
    Release();
}

void TaskCoreBase::ThrowIfFailed()
{
    if (!_hasError)
        return;
    _seen = true;
    std::rethrow_exception(_error);
}

void TaskCoreBase::Forget() noexcept
{
    _forgotten = true;
    if (IsDone())
        ReportIfUnseen();
}

void TaskCoreBase::ReleaseProducer() noexcept
{
    if (--_producers != 0 || IsDone())
        return;
    SetError(std::make_exception_ptr(OperationCanceled()));
    Finish();
}

void TaskCoreBase::ReportIfUnseen() noexcept
{
    if (_state != State::Faulted || _seen)
        return;
    // Set before reporting, so the destructor does not log the same error again after `Forget`.
    _seen = true;
    ReportException(_forgotten ? "forgotten task" : "task whose error nobody awaited", _error);
}

} // namespace Engine::Detail
