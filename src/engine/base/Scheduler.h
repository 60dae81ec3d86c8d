#pragma once

#include "engine/base/CancellationSource.h"

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace Engine {

class Clock;

/// The points of a frame, in order, at which waits resume and frame systems run (see `FrameLoop`).
enum class FramePhase : uint8_t { EarlyUpdate, Update, LateUpdate, PostLateUpdate };
inline constexpr size_t FramePhaseCount = 4;

namespace Detail {

class WaitHeap;

/// One suspended wait, kept by the scheduler from inside the waiting coroutine's frame, so waiting allocates nothing
/// but the odd growth of a heap. It leaves the scheduler when the frame goes, so a destroyed coroutine never leaves a
/// dangling entry.
class WaitNode {
public:
    WaitNode() noexcept = default;
    explicit WaitNode(CancellationToken token) noexcept
        : token(std::move(token))
    {
    }
    WaitNode(const WaitNode& other) noexcept
        : token(other.token)
    {
    }
    WaitNode& operator=(const WaitNode&) = delete;
    virtual ~WaitNode();

    /// Asked at each run of the node's phase for a wait added with `Scheduler::Add`, until it is due.
    virtual bool IsDue() { return false; }

    /// Takes the node out of the scheduler, whatever it waits for.
    void Unlink() noexcept;

    std::coroutine_handle<> handle;
    CancellationToken token;
    bool canceled = false;
    /// The cancellation source's list of the waits that its cancellation wakes; kept by `CancellationSource`.
    CancelWatch cancelWatch;

private:
    friend class SchedulerAccess;
    friend class WaitHeap;
    enum class Where : uint8_t { None, Ring, Heap };
    enum class Kind : uint8_t { Polled, Ready, Frame, Time, Parked };

    WaitNode* _prev = nullptr;
    WaitNode* _next = nullptr;
    WaitHeap* _heap = nullptr;
    const Clock* _clock = nullptr;
    double _key = 0; // the frame or the time it is due at
    int64_t _frame = 0; // the frame a time wait began in
    uint64_t _order = 0; // when it was added: waits due together resume in this order
    uint32_t _index = 0;
    Where _where = Where::None;
    Kind _kind = Kind::Polled;
    FramePhase _phase = FramePhase::Update;
    bool _poll = false; // asked at each run: a condition, or a wait whose token has a deadline to read
};

/// The cancellation source wakes a wait whose token it cancels, and hands one whose token gained a deadline back to
/// be polled. Neither resumes anything: the wait wakes at the next run of its phase.
void WakeCanceled(WaitNode& node) noexcept;
void PollForDeadline(WaitNode& node) noexcept;

} // namespace Detail

/// Resumes suspended waits at their frame phase. Waits cancelled through their token wake at the next run of their
/// phase, throwing `OperationCanceled` there. Waits due at one run resume in the order they were added. Main thread
/// only.
class Scheduler {
public:
    /// Suspends `node.handle` until the node says it is due at a run of `phase`.
    static void Add(Detail::WaitNode& node, FramePhase phase) noexcept;
    /// Until the next run of `phase`.
    static void AddReady(Detail::WaitNode& node, FramePhase phase) noexcept;
    /// Until the first run of `phase` once `frame` frames have begun.
    static void AddAtFrame(Detail::WaitNode& node, FramePhase phase, int64_t frame) noexcept;
    /// Until the first run of `phase` in a later frame than this one at which `clock` reads `deadline` or more.
    static void AddAtTime(Detail::WaitNode& node, FramePhase phase, const Clock& clock, double deadline) noexcept;
    /// Until its token is cancelled.
    static void AddParked(Detail::WaitNode& node, FramePhase phase) noexcept;
    /// Resumes the waits of `phase` that are due or cancelled. A wait added meanwhile is looked at the next run.
    static void Run(FramePhase phase);
    static size_t PendingCount() noexcept;
    /// Ends every suspended wait by destroying its coroutine, whose task then ends cancelled; for shutdown and tests.
    static void Clear();
};

} // namespace Engine
