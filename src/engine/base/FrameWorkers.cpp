#include "engine/base/FrameWorkers.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sys/prctl.h>
#endif

namespace Engine {
namespace {

/// True on the helpers, and on a caller while its run goes on: a run started there runs on that thread.
thread_local bool t_inRun = false;

void Pause()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

size_t HelperCount()
{
    if (const char* wanted = std::getenv("MORVANE_FRAME_WORKERS"))
        return size_t(std::clamp(std::atoi(wanted), 0, 15));
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 1 ? std::min<size_t>(cores - 1, 3) : 0;
}

/// The run that is going on, and the helpers that take its chunks.
///
/// A run is published as one 64-bit ticket: the run's number (24 bits), its number of chunks and the next chunk to
/// take (20 bits each). A thread takes a chunk by moving "next" on with a compare-and-swap of the whole ticket, so a
/// thread that read the ticket of a run that has ended cannot take a chunk of the next one, and the run's other
/// fields, written before its ticket, hold still until its last chunk has ended.
class Pool {
public:
    static constexpr uint64_t FieldMask = (uint64_t(1) << 20) - 1;
    static constexpr size_t MostChunks = size_t(FieldMask);

    static Pool& Instance()
    {
        static Pool pool;
        return pool;
    }

    size_t Helpers() const { return _helpers.load(std::memory_order_relaxed); }

    void Run(size_t count, size_t grain, void (*chunk)(void*, size_t, size_t), void* context)
    {
        grain = std::max<size_t>(grain, 1);
        if (count / grain >= MostChunks)
            grain = count / MostChunks + 1;
        const size_t chunks = (count + grain - 1) / grain;
        std::unique_lock busy(_busy, std::defer_lock);
        if (_helpers == 0 || chunks < 2 || t_inRun || !busy.try_lock()) {
            RunHere(count, grain, chunk, context);
            return;
        }
        StartThreads();
        t_inRun = true;
        _chunk = chunk;
        _context = context;
        _count = count;
        _grain = grain;
        _error = nullptr;
        _finished.store(0, std::memory_order_relaxed);
        _run = (_run + 1) & FieldMask;
        _ticket.store((_run << 40) | (uint64_t(chunks) << 20), std::memory_order_release);
        _wake.fetch_add(1);
        // Waking a sleeping thread costs the waker tens of microseconds on some machines, so it is done only for
        // helpers that have slept deeply since the last run; the others look for runs on their own.
        if (_deepSleepers.load() > 0)
            _wake.notify_all();

        TakeChunks();
        const auto spinUntil = std::chrono::steady_clock::now() + std::chrono::microseconds(200);
        for (uint32_t spins = 0;; ++spins) {
            const uint32_t finished = _finished.load(std::memory_order_acquire);
            if (finished == chunks)
                break;
            if ((spins & 63) == 63 && std::chrono::steady_clock::now() > spinUntil)
                _finished.wait(finished, std::memory_order_acquire);
            else
                Pause();
        }
        t_inRun = false;
        std::exception_ptr error = std::exchange(_error, nullptr);
        busy.unlock();
        if (error)
            std::rethrow_exception(error);
    }

    ~Pool()
    {
        _stop.store(true);
        _wake.fetch_add(1);
        _wake.notify_all();
        for (std::thread& thread : _threads)
            thread.join();
    }

private:
    Pool()
        : _helpers(HelperCount())
    {
    }

    static void RunHere(size_t count, size_t grain, void (*chunk)(void*, size_t, size_t), void* context)
    {
        std::exception_ptr error;
        for (size_t begin = 0; begin < count; begin += grain) {
            try {
                chunk(context, begin, std::min(count, begin + grain));
            } catch (...) {
                if (!error)
                    error = std::current_exception();
            }
        }
        if (error)
            std::rethrow_exception(error);
    }

    void StartThreads()
    {
        if (_started)
            return;
        _started = true;
        const size_t wanted = _helpers;
        _threads.reserve(wanted);
        for (size_t i = 0; i < wanted; ++i) {
            try {
                _threads.emplace_back([this] { Help(); });
            } catch (const std::system_error& error) {
                // The runs go on with the helpers that started; with none, on the calling thread.
                _helpers = _threads.size();
                Log::Warning("FrameWorkers", "{} of {} helper threads run: {}", _helpers, wanted, error.what());
                return;
            }
        }
    }

    /// Takes and runs chunks of the current run until none is left.
    void TakeChunks()
    {
        uint64_t ticket = _ticket.load(std::memory_order_acquire);
        for (;;) {
            const uint64_t chunks = (ticket >> 20) & FieldMask;
            const uint64_t next = ticket & FieldMask;
            if (next >= chunks)
                return;
            if (!_ticket.compare_exchange_weak(ticket, ticket + 1, std::memory_order_acq_rel))
                continue;
            const size_t begin = size_t(next) * _grain;
            try {
                _chunk(_context, begin, std::min(_count, begin + _grain));
            } catch (...) {
                std::lock_guard lock(_errorMutex);
                if (!_error)
                    _error = std::current_exception();
            }
            if (_finished.fetch_add(1, std::memory_order_acq_rel) + 1 == chunks)
                _finished.notify_one();
            ticket = _ticket.load(std::memory_order_acquire);
        }
    }

    void Help()
    {
        t_inRun = true;
#if defined(__linux__)
        // Short sleeps while looking for runs: the default slack of 50 microseconds would make each of them late.
        prctl(PR_SET_TIMERSLACK, 1000UL, 0UL, 0UL, 0UL);
#endif
        uint32_t seen = _wake.load(std::memory_order_acquire);
        for (;;) {
            if (_stop.load())
                return;
            TakeChunks();
            AwaitRun(seen);
            seen = _wake.load(std::memory_order_acquire);
        }
    }

    /// Returns once a run after `seen` may have been published. The frame's next run usually comes within a few
    /// hundred microseconds, the next frame's within some milliseconds: the helper spins first, then looks every few
    /// tens of microseconds, and after a long quiet sleeps until a run wakes it.
    void AwaitRun(uint32_t seen)
    {
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        for (uint32_t spins = 0; _wake.load(std::memory_order_acquire) == seen; ++spins) {
            if ((spins & 63) == 0) {
                const auto quiet = Clock::now() - start;
                if (quiet > std::chrono::milliseconds(50)) {
                    _deepSleepers.fetch_add(1);
                    // A run published before the count rose finds no deep sleeper and notifies nobody: look again.
                    if (_wake.load() == seen)
                        _wake.wait(seen, std::memory_order_acquire);
                    _deepSleepers.fetch_sub(1);
                    return;
                }
                if (quiet > std::chrono::microseconds(500)) {
                    std::this_thread::sleep_for(std::chrono::microseconds(20));
                    continue;
                }
            }
            Pause();
        }
    }

    std::atomic<size_t> _helpers;
    bool _started = false; // under `_busy`
    std::vector<std::thread> _threads;
    std::mutex _busy; // held by the thread whose run is going on
    std::atomic<uint64_t> _ticket { 0 };
    std::atomic<uint32_t> _finished { 0 };
    std::atomic<uint32_t> _wake { 0 };
    std::atomic<bool> _stop { false };
    std::atomic<uint32_t> _deepSleepers { 0 };
    uint64_t _run = 0;
    void (*_chunk)(void*, size_t, size_t) = nullptr;
    void* _context = nullptr;
    size_t _count = 0;
    size_t _grain = 1;
    std::mutex _errorMutex;
    std::exception_ptr _error;
};

} // namespace

size_t FrameWorkers::Helpers()
{
    return Pool::Instance().Helpers();
}

size_t FrameWorkers::GrainFor(size_t count, size_t least)
{
    const size_t threads = Helpers() + 1;
    return std::max<size_t>({ least, 1, (count + threads * 4 - 1) / (threads * 4) });
}

void FrameWorkers::Run(size_t count, size_t grain, Chunk chunk, void* context)
{
    if (count == 0)
        return;
    Pool::Instance().Run(count, grain, chunk, context);
}

} // namespace Engine
