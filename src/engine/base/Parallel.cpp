#include "engine/base/Parallel.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine {
namespace {

/// A hint to the core that this thread is waiting in a loop.
inline void CpuRelax() noexcept
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__) || defined(__arm__)
    asm volatile("yield");
#endif
}

/// How long a helper keeps looking for the next call before it sleeps: the frame's calls come close together, and
/// a sleeping helper takes longer to wake than most calls last.
constexpr std::chrono::microseconds HelperSpin { 200 };

struct Job {
    Detail::RangeBody body = nullptr;
    void* context = nullptr;
    size_t count = 0, grain = 1, runs = 0;
    std::atomic<size_t> next { 0 }; // the next run to hand out
    std::atomic<size_t> done { 0 }; // runs finished
    std::atomic<bool> failed { false };
    std::exception_ptr error; // written once, by whoever set `failed`

    /// Takes runs until none is left.
    void Work() noexcept
    {
        for (;;) {
            const size_t run = next.fetch_add(1, std::memory_order_relaxed);
            if (run >= runs)
                return;
            const size_t begin = run * grain;
            try {
                body(context, begin, std::min(count, begin + grain));
            } catch (...) {
                if (!failed.exchange(true))
                    error = std::current_exception();
            }
            done.fetch_add(1, std::memory_order_release);
        }
    }
};

thread_local bool t_inRun = false;

class Pool {
public:
    Pool()
        : _helpers(int(std::clamp(std::thread::hardware_concurrency(), 1u, 4u)) - 1)
    {
    }

    ~Pool()
    {
        {
            std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _wake.notify_all();
        for (std::thread& thread : _threads)
            thread.join();
    }

    int Helpers() const noexcept { return _helpers; }

    void Run(size_t count, size_t grain, Detail::RangeBody body, void* context)
    {
        if (t_inRun || _helpers == 0) {
            RunHere(count, grain, body, context);
            return;
        }
        std::unique_lock caller(_caller, std::try_to_lock);
        if (!caller.owns_lock()) {
            RunHere(count, grain, body, context);
            return;
        }
        StartHelpers();
        Job job;
        job.body = body;
        job.context = context;
        job.count = count;
        job.grain = grain;
        job.runs = (count + grain - 1) / grain;

        _job.store(&job);
        _generation.fetch_add(1);
        if (_sleepers.load() > 0) {
            // Taking the lock orders this against a helper that checked the generation and is about to sleep.
            { std::lock_guard lock(_mutex); }
            _wake.notify_all();
        }
        t_inRun = true;
        job.Work();
        t_inRun = false;
        // A helper holds at most one run; on a busy machine it may have lost its core, so give ours up now and then.
        for (int spins = 1; job.done.load(std::memory_order_acquire) < job.runs; ++spins) {
            if (spins % 1024 == 0)
                std::this_thread::yield();
            CpuRelax();
        }
        // No helper may still hold the job, which lives on this stack: one that entered before the job was taken
        // away may yet read it, so wait until every helper that entered has left.
        _job.store(nullptr);
        for (int spins = 1; _inside.load() != 0; ++spins) {
            if (spins % 1024 == 0)
                std::this_thread::yield();
            CpuRelax();
        }
        if (job.failed.load())
            std::rethrow_exception(job.error);
    }

private:
    static void RunHere(size_t count, size_t grain, Detail::RangeBody body, void* context)
    {
        for (size_t begin = 0; begin < count; begin += grain)
            body(context, begin, std::min(count, begin + grain));
    }

    // Before the first call's generation is counted: a helper that starts late still takes part in that call.
    void StartHelpers()
    {
        if (!_threads.empty())
            return;
        const uint64_t before = _generation.load();
        for (int i = 0; i < _helpers; ++i)
            _threads.emplace_back([this, before] { Loop(before); });
    }

    void Loop(uint64_t seen)
    {
        t_inRun = true;
        for (;;) {
            if (!AwaitCall(seen))
                return;
            seen = _generation.load();
            _inside.fetch_add(1);
            if (Job* job = _job.load())
                job->Work();
            _inside.fetch_sub(1);
        }
    }

    /// Waits until a call newer than `seen` starts; false once the pool is stopping.
    bool AwaitCall(uint64_t seen)
    {
        const auto until = std::chrono::steady_clock::now() + HelperSpin;
        for (int spins = 1;; ++spins) {
            if (_generation.load() != seen)
                return true;
            if (spins % 64 == 0 && std::chrono::steady_clock::now() >= until)
                break;
            CpuRelax();
        }
        std::unique_lock lock(_mutex);
        _sleepers.fetch_add(1);
        _wake.wait(lock, [&] { return _stopping || _generation.load() != seen; });
        _sleepers.fetch_sub(1);
        return !_stopping;
    }

    const int _helpers;
    std::mutex _caller; // one call at a time
    std::vector<std::thread> _threads; // started by the first call
    std::atomic<Job*> _job { nullptr };
    std::atomic<uint64_t> _generation { 0 }; // one more for each call
    std::atomic<int> _inside { 0 }; // helpers between seeing a call and leaving it
    std::atomic<int> _sleepers { 0 };
    std::mutex _mutex;
    std::condition_variable _wake;
    bool _stopping = false;
};

Pool& ThePool()
{
    static Pool pool;
    return pool;
}

} // namespace

int ParallelHelpers() noexcept
{
    return ThePool().Helpers();
}

namespace Detail {
void RunParallel(size_t count, size_t grain, RangeBody body, void* context)
{
    ThePool().Run(count, grain, body, context);
}
} // namespace Detail

} // namespace Engine
