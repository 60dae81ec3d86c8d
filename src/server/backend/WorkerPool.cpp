#include "server/backend/WorkerPool.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <system_error>

namespace Backend {

WorkerPool::WorkerPool(std::size_t limit, ThreadStart start)
    : _limit(std::max<std::size_t>(1, limit))
    , _start(std::move(start))
{
    // A worker counts as idle from its start, so that tasks queued before it runs do not each start another.
    _idle = 1;
    _threads.reserve(1);
    _threads.push_back(StartThread(_start, [this] { Work(); }));
}

WorkerPool::~WorkerPool()
{
    shutdown();
}

void WorkerPool::enqueue(std::function<void()> task)
{
    {
        std::lock_guard lock(_mutex);
        _tasks.push_back(std::move(task));
        if (_tasks.size() > _idle && _threads.size() < _limit) {
            // Room first: a started thread is never let go unjoined.
            _threads.reserve(_threads.size() + 1);
            try {
                _threads.push_back(StartThread(_start, [this] { Work(); }));
                ++_idle;
            } catch (const std::system_error& error) {
                // The machine has no thread to spare: the task waits for a worker that runs already.
                Engine::Log::Warning("Backend", "Worker {} could not start ({}); {} running", _threads.size() + 1,
                    error.what(), _threads.size());
            }
        }
    }
    _wake.notify_one();
}

void WorkerPool::shutdown()
{
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        threads = std::move(_threads);
        _threads.clear();
    }
    _wake.notify_all();
    for (std::thread& thread : threads)
        thread.join();
}

std::size_t WorkerPool::Workers() const
{
    std::lock_guard lock(_mutex);
    return _threads.size();
}

std::size_t WorkerPool::Idle() const
{
    std::lock_guard lock(_mutex);
    return _idle;
}

void WorkerPool::Work()
{
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _stopping || !_tasks.empty(); });
        --_idle;
        if (_tasks.empty())
            return;
        std::function<void()> task = std::move(_tasks.front());
        _tasks.pop_front();
        lock.unlock();
        task();
        lock.lock();
        ++_idle;
    }
}

} // namespace Backend
