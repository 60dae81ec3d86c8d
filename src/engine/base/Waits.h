#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Scheduler.h"
#include "engine/base/Time.h"

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

/// The waits a task can `co_await`. Each takes a cancellation token: a wait cancelled while it is suspended wakes at
/// the next run of its phase and throws `OperationCanceled` there (so its clean-up runs on a frame boundary), and one
/// whose token is already cancelled throws at once. Call `.SuppressCancellation()` on a wait to get `false` in place
/// of the exception. Every wait except a ready `WaitUntil`/`WaitWhile` lasts at least one frame; a zero delay too.
namespace Engine {
namespace Detail {

template <typename Derived> class Wait : public WaitNode {
public:
    Wait(CancellationToken token, FramePhase phase) noexcept
        : WaitNode(std::move(token))
        , _phase(phase)
    {
    }

    bool await_ready()
    {
        if (token.IsCancellationRequested()) {
            canceled = true;
            return true;
        }
        return static_cast<Derived&>(*this).IsReadyNow();
    }
    void await_suspend(std::coroutine_handle<> waiting) noexcept
    {
        handle = waiting;
        static_cast<Derived&>(*this).OnSuspend();
    }
    /// True when the wait ran its course; false when it was cancelled with cancellation suppressed.
    bool await_resume()
    {
        if (_error)
            std::rethrow_exception(_error);
        if (canceled) {
            if (_suppress)
                return false;
            throw OperationCanceled();
        }
        return static_cast<Derived&>(*this).Result();
    }

    /// The wait returns false when cancelled instead of throwing.
    Derived SuppressCancellation() &&
    {
        _suppress = true;
        return static_cast<Derived&>(*this);
    }

    bool IsReadyNow() { return false; }
    /// Hands the wait to the scheduler; by default it is asked `IsDue` at each run of its phase.
    void OnSuspend() noexcept { Scheduler::Add(*this, _phase); }
    bool Result() { return true; }

protected:
    FramePhase Phase() const noexcept { return _phase; }

    std::exception_ptr _error;

private:
    FramePhase _phase;
    bool _suppress = false;
};

class FrameWait final : public Wait<FrameWait> {
public:
    FrameWait(int64_t frames, CancellationToken token, FramePhase phase) noexcept;
    void OnSuspend() noexcept;

private:
    int64_t _frames;
};

class PhaseWait final : public Wait<PhaseWait> {
public:
    using Wait::Wait;
    void OnSuspend() noexcept { Scheduler::AddReady(*this, Phase()); }
};

class DelayWait final : public Wait<DelayWait> {
public:
    DelayWait(const Clock& clock, double seconds, CancellationToken token, FramePhase phase) noexcept;
    void OnSuspend() noexcept;

private:
    const Clock* _clock;
    double _seconds;
};

class ConditionWait final : public Wait<ConditionWait> {
public:
    ConditionWait(std::function<bool()> condition, bool until, CancellationToken token, FramePhase phase);
    /// With a time-out on `clock`: `co_await` yields false when the time ran out first.
    ConditionWait(
        std::function<bool()> condition, double timeout, const Clock& clock, CancellationToken token, FramePhase phase);
    bool IsReadyNow();
    void OnSuspend() noexcept;
    bool IsDue() override;
    bool Result() const noexcept { return _met; }

private:
    bool Check();

    std::function<bool()> _condition;
    bool _until;
    const Clock* _clock = nullptr;
    double _timeout = 0;
    double _deadline = 0;
    int64_t _frame = 0;
    bool _met = false;
};

class ForeverWait final : public Wait<ForeverWait> {
public:
    using Wait::Wait;
    void OnSuspend() noexcept { Scheduler::AddParked(*this, Phase()); }
};

} // namespace Detail

/// Resumes at `phase` of the next frame.
Detail::FrameWait NextFrame(CancellationToken token = {}, FramePhase phase = FramePhase::Update);
/// Resumes at `phase` once `frames` frames (at least one) have begun.
Detail::FrameWait DelayFrames(int frames, CancellationToken token = {}, FramePhase phase = FramePhase::Update);
/// Resumes at the next run of `phase`: later in this frame if it has not run yet.
Detail::PhaseWait Yield(FramePhase phase = FramePhase::Update, CancellationToken token = {});

/// Waits `seconds` of scaled time: stands still while the time scale is 0.
Detail::DelayWait Delay(double seconds, CancellationToken token = {}, FramePhase phase = FramePhase::Update);
/// Waits `seconds` on `clock` (a game clock running at the battle's speed, say).
Detail::DelayWait Delay(
    double seconds, const Clock& clock, CancellationToken token = {}, FramePhase phase = FramePhase::Update);
/// Waits `seconds` of frame time whatever the time scale.
Detail::DelayWait DelayUnscaled(double seconds, CancellationToken token = {}, FramePhase phase = FramePhase::Update);
/// Waits `seconds` of real time, checked once a frame.
Detail::DelayWait DelayRealtime(double seconds, CancellationToken token = {}, FramePhase phase = FramePhase::Update);

/// Waits until `condition` holds, checked now and then once a frame. The condition must not outlive what it reads.
Detail::ConditionWait WaitUntil(
    std::function<bool()> condition, CancellationToken token = {}, FramePhase phase = FramePhase::Update);
/// Waits while `condition` holds.
Detail::ConditionWait WaitWhile(
    std::function<bool()> condition, CancellationToken token = {}, FramePhase phase = FramePhase::Update);
/// Waits until `condition` holds or `timeout` seconds pass on `clock`; `co_await` yields whether it held.
Detail::ConditionWait WaitUntil(std::function<bool()> condition, double timeout, const Clock& clock,
    CancellationToken token = {}, FramePhase phase = FramePhase::Update);

/// Never resumes, except by cancellation.
Detail::ForeverWait WaitForever(CancellationToken token);

} // namespace Engine
