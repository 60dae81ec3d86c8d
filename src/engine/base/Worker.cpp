#include "engine/base/Worker.h"

#include "engine/base/ErrorBoundary.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine {
namespace {

// Captured while the library loads, which happens on the thread that runs main().
const std::thread::id g_mainThread = std::this_thread::get_id();

struct Inbox {
    std::mutex mutex;
    std::vector<std::function<void()>> work;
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
            if (_threads.empty()) {
                const unsigned count = std::clamp(std::thread::hardware_concurrency() / 4, 1u, 4u);
                for (unsigned i = 0; i < count; ++i)
                    _threads.emplace_back([this] { Loop(); });
            }
            _jobs.push_back(std::move(job));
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
                new std::function<void()>(std::move(job));
            _jobs.clear();
        }
        _wake.notify_all();
        for (std::thread& thread : _threads)
            thread.join();
    }

private:
    void Loop()
    {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(_mutex);
                _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
                if (_jobs.empty())
                    return;
                job = std::move(_jobs.front());
                _jobs.pop_front();
            }
            job();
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
    std::deque<std::function<void()>> _jobs;
    std::vector<std::thread> _threads;
    bool _stopping = false;
};

WorkerPool& Pool()
{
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
    inbox.work.push_back(std::move(work));
}

void MainThread::RunPosted()
{
    Inbox& inbox = MainInbox();
    std::vector<std::function<void()>> work;
    {
        std::lock_guard lock(inbox.mutex);
        work.swap(inbox.work);
    }
    for (auto& item : work)
        RunGuarded("work posted to the main thread", item);
}

void WorkerThreads::WaitIdle()
{
    Pool().WaitIdle();
}

namespace Detail {
void RunOnWorkerThread(std::function<void()> job)
{
    Pool().Run(std::move(job));
}
} // namespace Detail

} // namespace Engine
