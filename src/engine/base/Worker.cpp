#include "engine/base/Worker.h"

#include "engine/base/ErrorBoundary.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace Engine {
namespace {

// Captured while the library loads, which happens on the thread that runs main().
const std::thread::id g_mainThread = std::this_thread::get_id();

/// The number of the job a worker thread is running, in the order jobs were handed over; 0 elsewhere.
thread_local uint64_t t_job = 0;

struct Posted {
    uint64_t job; // the job that posted it, 0 when posted from outside one
    size_t order = 0; // its place among the posts, which a sort keeps within one job
    std::function<void()> work;
};

struct Inbox {
    std::mutex mutex;
    std::vector<Posted> work;
};

Inbox& MainInbox()
{
    static Inbox inbox;
    return inbox;
}

class WorkerPool {
public:
    void Run(std::function<void()> job)
    {
        {
            std::lock_guard lock(_mutex);
            if (_threads.empty())
                StartThreads();
            _jobs.push_back({ ++_handedOver, std::move(job) });
            ++_unfinished;
        }
        _wake.notify_one();
    }

    void WaitIdle()
    {
        std::unique_lock lock(_mutex);
        _idle.wait(lock, [this] { return _unfinished == 0; });
    }

    ~WorkerPool()
    {
        {
            std::lock_guard lock(_mutex);
            _stopping = true;
            // Jobs that never ran are let go without finishing their tasks: nothing may resume while the process
            // is exiting.
            for (auto& job : _jobs)
                new std::function<void()>(std::move(job.run));
            _jobs.clear();
        }
        _wake.notify_all();
        for (std::thread& thread : _threads)
            thread.join();
    }

private:
    /// As many as can start; throws `std::system_error` when none can, and the next job tries again.
    void StartThreads()
    {
        const unsigned count = std::clamp(std::thread::hardware_concurrency() / 4, 1u, 4u);
        _threads.reserve(count);
        for (unsigned i = 0; i < count; ++i) {
            try {
                _threads.emplace_back([this] { Loop(); });
            } catch (const std::system_error& error) {
                if (_threads.empty())
                    throw;
                Log::Warning("Worker", "{} of {} worker threads run: {}", _threads.size(), count, error.what());
                return;
            }
        }
    }

    void Loop()
    {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(_mutex);
                _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
                if (_jobs.empty())
                    return;
                job = std::move(_jobs.front());
                _jobs.pop_front();
            }
            t_job = job.number;
            job.run();
            t_job = 0;
            {
                std::lock_guard lock(_mutex);
                --_unfinished;
            }
            _idle.notify_all();
        }
    }

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    int _unfinished = 0; // queued or running
    struct Job {
        uint64_t number;
        std::function<void()> run;
    };
    uint64_t _handedOver = 0;
    std::deque<Job> _jobs;
    std::vector<std::thread> _threads;
    bool _stopping = false;
};

WorkerPool& Pool()
{
    // The inbox is made first so that it is gone only after the pool: the pool's end waits for the jobs still
    // running as the process exits, and those may post to the main thread.
    MainInbox();
    static WorkerPool pool;
    return pool;
}

} // namespace

bool MainThread::IsCurrent() noexcept
{
    return std::this_thread::get_id() == g_mainThread;
}

void MainThread::Post(std::function<void()> work)
{
    Inbox& inbox = MainInbox();
    std::lock_guard lock(inbox.mutex);
    inbox.work.push_back({ t_job, 0, std::move(work) });
}

void MainThread::RunPosted()
{
    Inbox& inbox = MainInbox();
    std::vector<Posted> work;
    {
        std::lock_guard lock(inbox.mutex);
        work.swap(inbox.work);
    }
    for (auto& item : work)
        RunGuarded("work posted to the main thread", item.work);
}

void WorkerThreads::WaitIdle()
{
    Pool().WaitIdle();
    // The workers finish in whatever order the machine lets them: what they posted is put in the order their jobs
    // were handed over, so that the next frame takes up the results in the same order on every run.
    Inbox& inbox = MainInbox();
    std::lock_guard lock(inbox.mutex);
    for (size_t i = 0; i < inbox.work.size(); ++i)
        inbox.work[i].order = i;
    std::ranges::sort(inbox.work, {}, [](const Posted& posted) { return std::pair(posted.job, posted.order); });
}

namespace Detail {
void RunOnWorkerThread(std::function<void()> job)
{
    Pool().Run(std::move(job));
}
} // namespace Detail

} // namespace Engine
