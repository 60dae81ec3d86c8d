#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

namespace Engine {

/// A few threads that help the main thread with the data-parallel stretches of a frame (the particle systems'
/// stepping, when a frame holds very many particles). `ParallelFor` cuts a range into chunks that the helpers and the
/// calling thread take in turn and returns once every chunk has run, so that the caller sees all their writes
/// afterwards. Unlike `RunOnWorker`, the caller waits: a chunk may read what the caller owns, and may write what no
/// other chunk of the same run touches. Which thread runs which chunk is not fixed, so a run's result must not depend
/// on it.
///
/// The helpers are `hardware_concurrency() - 1` threads, at most three; `MORVANE_FRAME_WORKERS=N` in the environment
/// sets their number (0 runs everything on the calling thread). They start with the first run that has chunks for
/// them. After a run they spin for half a millisecond, so that the next run of the same frame finds them awake, then
/// look for runs every 20 microseconds, and after 50 ms of quiet sleep until a run wakes them. A run from inside a
/// chunk, or from a second thread while one is going, runs on its own thread, in order.
class FrameWorkers {
public:
    /// The number of helper threads (not counting the caller).
    static size_t Helpers();

    /// Runs `body(begin, end)` over [0, count) in chunks of `grain` (at least 1) and returns when all have run. An
    /// exception from a chunk is rethrown here once every chunk has ended (the first one thrown; chunks not yet started
    /// when it was thrown still run).
    template <typename Body> static void ParallelFor(size_t count, size_t grain, Body&& body)
    {
        using Plain = std::remove_reference_t<Body>;
        Run(
            count, grain, [](void* context, size_t begin, size_t end) { (*static_cast<Plain*>(context))(begin, end); },
            const_cast<void*>(static_cast<const void*>(&body)));
    }

    /// A grain that gives each thread a few chunks of `count`, never below `least`.
    static size_t GrainFor(size_t count, size_t least);

private:
    using Chunk = void (*)(void* context, size_t begin, size_t end);
    static void Run(size_t count, size_t grain, Chunk chunk, void* context);
};

} // namespace Engine
