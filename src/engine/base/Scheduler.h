#pragma once

#include "engine/base/CancellationSource.h"

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace Engine {

/// The points of a frame, in order, at which waits resume and frame systems run (see `FrameLoop`).
enum class FramePhase : uint8_t { EarlyUpdate, Update, LateUpdate, PostLateUpdate };
inline constexpr size_t FramePhaseCount = 4;

namespace Detail {

/// One suspended wait, linked into the scheduler from inside the waiting coroutine's frame, so waiting allocates
/// nothing. It unlinks itself when the frame goes, so a destroyed coroutine never leaves a dangling entry.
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
    virtual ~WaitNode() { Unlink(); }

    /// Polled at each run of the node's phase until it is due.
    virtual bool IsDue() = 0;

    bool IsLinked() const noexcept { return _next != nullptr; }
    void Unlink() noexcept;
    void LinkBefore(WaitNode& position) noexcept;

    std::coroutine_handle<> handle;
    CancellationToken token;
    bool canceled = false;

private:
    friend class SchedulerAccess;
    WaitNode* _prev = nullptr;
    WaitNode* _next = nullptr;
};

} // namespace Detail

/// Resumes suspended waits at their frame phase. Waits cancelled through their token wake at the next run of their
/// phase, throwing `OperationCanceled` there. Main thread only.
class Scheduler {
public:
    /// Suspends `node.handle` until the node is due at `phase`.
    static void Add(Detail::WaitNode& node, FramePhase phase) noexcept;
    /// Resumes the waits of `phase` that are due or cancelled. A wait added meanwhile is polled at the next run.
    static void Run(FramePhase phase);
    static size_t PendingCount() noexcept;
    /// Ends every suspended wait by destroying its coroutine, whose task then ends cancelled; for shutdown and tests.
    static void Clear();
};

} // namespace Engine
