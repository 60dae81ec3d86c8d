#pragma once

#include "engine/base/CompletionSource.h"
#include "engine/base/Task.h"

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace Engine {

/// The thread that runs the frame loop, and a queue of work other threads hand it. `Post` is safe from any thread;
/// posted work runs at the start of the next frame, in order.
class MainThread {
public:
    static bool IsCurrent() noexcept;
    static void Post(std::function<void()> work);
    /// Runs what was posted so far; the frame loop calls it.
    static void RunPosted();
};

/// The worker threads behind `RunOnWorker`.
class WorkerThreads {
public:
    /// Blocks until every job handed to the workers so far has run and posted its result to the main thread. For
    /// runs that must not depend on how fast the machine is: after it, the next frame sees all those results, in the
    /// order their jobs were handed over.
    static void WaitIdle();
};

namespace Detail {

void RunOnWorkerThread(std::function<void()> job);

template <typename R> struct WorkerJob {
    std::function<R()> function;
    CompletionSource<R> source;
    std::conditional_t<std::is_void_v<R>, bool, std::optional<R>> result {};
    std::exception_ptr error;
};

} // namespace Detail

/// Runs `function` on a worker thread and finishes the returned task on the main thread with its result or error.
/// Unsafe: `function` must touch no `Object`, `Ref`, `Task` or token, and must own what it reads (capture by value).
template <typename Function> auto RunOnWorker(Function function) -> Task<std::invoke_result_t<Function>>
{
    using R = std::invoke_result_t<Function>;
    auto job = std::make_shared<Detail::WorkerJob<R>>();
    job->function = std::move(function);
    Task<R> task = job->source.Task();
    // A job that finds no worker thread to run it (none can start) fails its task, as its own error would.
    try {
        Detail::RunOnWorkerThread([job] {
            try {
                if constexpr (std::is_void_v<R>)
                    job->function();
                else
                    job->result.emplace(job->function());
            } catch (...) {
                job->error = std::current_exception();
            }
            job->function = nullptr;
            MainThread::Post([job] {
                // Take the source out here, so that its counts only ever change on the main thread.
                CompletionSource<R> source = std::move(job->source);
                if (job->error)
                    source.TrySetException(job->error);
                else if constexpr (std::is_void_v<R>)
                    source.TrySetResult();
                else
                    source.TrySetResult(std::move(*job->result));
            });
        });
    } catch (...) {
        CompletionSource<R> source = std::move(job->source);
        source.TrySetException(std::current_exception());
    }
    return task;
}

/// Continues on the main thread: inline when already there, else at the start of the next frame.
struct SwitchToMainThread {
    bool await_ready() const noexcept { return MainThread::IsCurrent(); }
    void await_suspend(std::coroutine_handle<> waiting) const
    {
        MainThread::Post([waiting] { waiting.resume(); });
    }
    void await_resume() const noexcept { }
};

} // namespace Engine
