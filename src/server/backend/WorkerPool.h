#pragma once

#include "server/backend/ThreadStart.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <httplib.h>
#include <mutex>
#include <thread>
#include <vector>

namespace Backend {

/// The backend's workers: up to `limit` threads, started as the work needs them rather than all at once. One runs
/// from the start; another starts only when a task is queued while every running one is busy, so a backend with a
/// few players holds a few threads, and one with many players grows to as many as it serves at once. A kept-alive
/// connection holds its worker while it idles, so `limit` is also the number of connections served at once; those
/// beyond it wait in the queue. Workers stay once started. `shutdown` runs what is queued and joins them all.
class WorkerPool final : public httplib::TaskQueue {
public:
    /// Starts the first worker; throws `std::system_error` when even that cannot start.
    explicit WorkerPool(std::size_t limit, ThreadStart start = {});
    ~WorkerPool() override;

    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void enqueue(std::function<void()> task) override;
    void shutdown() override;

    /// The workers started so far.
    std::size_t Workers() const;
    /// The workers waiting for a task, or starting.
    std::size_t Idle() const;

private:
    void Work();

    const std::size_t _limit;
    const ThreadStart _start;
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _tasks;
    std::vector<std::thread> _threads;
    std::size_t _idle = 0;
    bool _stopping = false;
};

} // namespace Backend
