#pragma once

#include <cstddef>
#include <type_traits>

namespace Engine {

namespace Detail {
using RangeBody = void (*)(void* context, size_t begin, size_t end);
void RunParallel(size_t count, size_t grain, RangeBody body, void* context);
} // namespace Detail

/// Splits the indices [0, count) into runs of `grain` and calls `body(begin, end)` for each run, on the calling
/// thread and on up to three helper threads at once; returns when every run is done. For the frame's wide, even
/// work (settling placements, making drawables' vertices): the caller works through the runs itself from the
/// start, and helpers that are awake take some of them, so a call never waits for a helper to wake.
///
/// Runs happen in no set order and at the same time, so `body` may write only what belongs to its own indices and
/// must touch no `Object`, `Ref`, `Task` or token (their counts belong to the main thread). The first exception a
/// run throws is thrown again here once all runs are done; runs not yet started then still run. A call made from
/// inside a run, from a helper or while another thread's call is in progress runs all the runs on its own thread, in
/// order.
template <typename Body> void ParallelFor(size_t count, size_t grain, Body&& body)
{
    if (count == 0)
        return;
    if (grain == 0)
        grain = 1;
    if (count <= grain) {
        body(size_t(0), count);
        return;
    }
    using Stored = std::remove_reference_t<Body>;
    Detail::RunParallel(
        count, grain,
        [](void* context, size_t begin, size_t end) { (*static_cast<Stored*>(context))(begin, end); },
        const_cast<void*>(static_cast<const void*>(&body)));
}

/// How many helper threads `ParallelFor` uses: one fewer than the machine's cores, at most three.
int ParallelHelpers() noexcept;

} // namespace Engine
