#pragma once

#include "engine/base/CompletionSource.h"
#include "engine/base/Task.h"
#include "engine/base/Waits.h"

#include <cstddef>
#include <optional>
#include <tuple>
#include <vector>

/// Tasks made of tasks. The tasks passed in are already running; these only wait for them.
namespace Engine {

/// Finishes when every task has; then rethrows the first error among them, in the order given.
inline Task<> WhenAll(std::vector<Task<>> tasks)
{
    std::exception_ptr first;
    for (const Task<>& task : tasks) {
        try {
            co_await task;
        } catch (...) {
            if (!first)
                first = std::current_exception();
        }
    }
    if (first)
        std::rethrow_exception(first);
}

/// The results of every task, in the order given.
template <typename T> Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks)
{
    for (const Task<T>& task : tasks)
        co_await task.WhenDone();
    std::vector<T> results;
    results.reserve(tasks.size());
    for (const Task<T>& task : tasks)
        results.push_back(co_await task);
    co_return results;
}

template <typename... T>
    requires(sizeof...(T) > 1 && (std::is_void_v<T> && ...))
Task<> WhenAll(Task<T>... tasks)
{
    co_await WhenAll(std::vector<Task<>> { std::move(tasks)... });
}

/// The results of tasks of different types, as a tuple.
template <typename... T>
    requires(sizeof...(T) > 1 && (!std::is_void_v<T> && ...))
Task<std::tuple<T...>> WhenAll(Task<T>... tasks)
{
    (co_await tasks.WhenDone(), ...);
    co_return std::tuple<T...> { co_await tasks... };
}

namespace Detail {
template <typename T> Task<> SignalWhenDone(Task<T> task, CompletionSource<size_t> winner, size_t index)
{
    co_await task.WhenDone();
    winner.TrySetResult(index);
}
} // namespace Detail

/// The index of the first task to finish; its error, if it failed, is rethrown. The others run on, and an error of
/// theirs that nobody awaits is logged.
template <typename T> Task<size_t> WhenAny(std::vector<Task<T>> tasks)
{
    if (tasks.empty())
        throw std::invalid_argument("WhenAny needs at least one task");
    CompletionSource<size_t> winner;
    for (size_t i = 0; i < tasks.size(); ++i)
        Detail::SignalWhenDone(tasks[i], winner, i).Forget();
    const size_t index = co_await winner.Task();
    if (tasks[index].IsFaulted() || tasks[index].IsCanceled())
        co_await tasks[index];
    co_return index;
}

template <typename... T>
    requires(sizeof...(T) > 1)
Task<size_t> WhenAny(Task<T>... tasks)
{
    CompletionSource<size_t> winner;
    size_t index = 0;
    (Detail::SignalWhenDone(tasks, winner, index++).Forget(), ...);
    const size_t first = co_await winner.Task();
    index = 0;
    std::exception_ptr error;
    (
        [&] {
            if (index++ == first && (tasks.IsFaulted() || tasks.IsCanceled())) {
                try {
                    tasks.Result();
                } catch (...) {
                    error = std::current_exception();
                }
            }
        }(),
        ...);
    if (error)
        std::rethrow_exception(error);
    co_return first;
}

/// Waits for `task` but gives up, throwing `OperationCanceled`, once `token` is cancelled; the task itself runs on.
template <typename T> Task<T> AttachCancellation(Task<T> task, CancellationToken token)
{
    if (!task.IsDone())
        co_await WaitUntil([task] { return task.IsDone(); }, token);
    if constexpr (std::is_void_v<T>)
        co_await task;
    else
        co_return co_await task;
}

/// Whether `task` ran its course: false, not an exception, when it was cancelled.
inline Task<bool> SuppressCancellation(Task<> task)
{
    try {
        co_await task;
    } catch (const OperationCanceled&) {
        co_return false;
    }
    co_return true;
}

/// The result of `task`, or nothing when it was cancelled.
template <typename T>
    requires(!std::is_void_v<T>)
Task<std::optional<T>> SuppressCancellation(Task<T> task)
{
    try {
        co_return co_await task;
    } catch (const OperationCanceled&) {
        co_return std::nullopt;
    }
}

} // namespace Engine
