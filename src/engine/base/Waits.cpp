/*
 * Supplies the suspension logic of the frame, delay and condition waits, and the factory functions
 * that build the waits a task awaits. A wait does nothing when built: its frame target or deadline
 * is worked out in OnSuspend, which then registers the wait itself with the Scheduler. The delay
 * factories differ in the clock they pass. Condition waits are also polled through IsDue, and keep
 * the outcome for the resuming task.
 */
#include "engine/base/Waits.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace Detail {

// Raises zero and negative counts to 1, so the target frame lies after the current one.
FrameWait::FrameWait(int64_t frames, CancellationToken token, FramePhase phase) noexcept
    : Wait(std::move(token), phase)
    , _frames(std::max<int64_t>(frames, 1))
{
}

void FrameWait::OnSuspend() noexcept
{
    Scheduler::AddAtFrame(*this, Phase(), Time::FrameCount() + _frames);
}

// Keeps the address of the clock, which must therefore outlive the wait. A NaN duration counts as
// zero.
DelayWait::DelayWait(const Clock& clock, double seconds, CancellationToken token, FramePhase phase) noexcept
    : Wait(std::move(token), phase)
    , _clock(&clock)
    , _seconds(std::isnan(seconds) ? 0 : seconds)
{
}

void DelayWait::OnSuspend() noexcept
{
    Scheduler::AddAtTime(*this, Phase(), *_clock, _clock->Now() + _seconds);
}

ConditionWait::ConditionWait(std::function<bool()> condition, bool until, CancellationToken token, FramePhase phase)
    : Wait(std::move(token), phase)
    , _condition(std::move(condition))
    , _until(until)
{
}

// A NaN time-out becomes 0, because a comparison with a NaN deadline is always false and the wait
// would never time out.
ConditionWait::ConditionWait(
    std::function<bool()> condition, double timeout, const Clock& clock, CancellationToken token, FramePhase phase)
    : Wait(std::move(token), phase)
    , _condition(std::move(condition))
    , _until(true)
    , _clock(&clock)
    , _timeout(std::isnan(timeout) ? 0 : timeout)
{
}

bool ConditionWait::Check()
{
    try {
        // One comparison serves both directions: with _until false, a condition that returns false
        // gives false == false, so the wait is met.
        _met = bool(_condition()) == _until;
    } catch (...) {
        // Thrown into the waiting task, not out of the frame loop.
        _error = std::current_exception();
        // Reporting ready makes the task resume, and await_resume then rethrows the stored error.
        return true;
    }
    return _met;
}

bool ConditionWait::IsReadyNow()
{
    return Check();
}

void ConditionWait::OnSuspend() noexcept
{
    // IsDue reads the frame and the deadline, so both are set before the scheduler gets the wait.
    // The time-out runs from the suspension, not from construction.
    _frame = Time::FrameCount();
    if (_clock)
        _deadline = _clock->Now() + _timeout;
    Scheduler::Add(*this, Phase());
}

bool ConditionWait::IsDue()
{
    if (Check())
        return true;
    // The condition is asked first, so it wins when it comes true on the very run where time is
    // up. The frame test keeps even a zero time-out from ending in the frame that suspended; _met
    // is then still false, which is what the task receives.
    return _clock && Time::FrameCount() > _frame && _clock->Now() >= _deadline;
}

} // namespace Detail

Detail::FrameWait NextFrame(CancellationToken token, FramePhase phase)
{
    return Detail::FrameWait(1, std::move(token), phase);
}

Detail::FrameWait DelayFrames(int frames, CancellationToken token, FramePhase phase)
{
    return Detail::FrameWait(frames, std::move(token), phase);
}

Detail::PhaseWait Yield(FramePhase phase, CancellationToken token)
{
    return Detail::PhaseWait(std::move(token), phase);
}

Detail::DelayWait Delay(double seconds, CancellationToken token, FramePhase phase)
{
    return Detail::DelayWait(Time::Scaled(), seconds, std::move(token), phase);
}

Detail::DelayWait Delay(double seconds, const Clock& clock, CancellationToken token, FramePhase phase)
{
    return Detail::DelayWait(clock, seconds, std::move(token), phase);
}

Detail::DelayWait DelayUnscaled(double seconds, CancellationToken token, FramePhase phase)
{
    return Detail::DelayWait(Time::Unscaled(), seconds, std::move(token), phase);
}

Detail::DelayWait DelayRealtime(double seconds, CancellationToken token, FramePhase phase)
{
    return Detail::DelayWait(Time::Real(), seconds, std::move(token), phase);
}

Detail::ConditionWait WaitUntil(std::function<bool()> condition, CancellationToken token, FramePhase phase)
{
    return Detail::ConditionWait(std::move(condition), true, std::move(token), phase);
}

Detail::ConditionWait WaitWhile(std::function<bool()> condition, CancellationToken token, FramePhase phase)
{
    return Detail::ConditionWait(std::move(condition), false, std::move(token), phase);
}

Detail::ConditionWait WaitUntil(
    std::function<bool()> condition, double timeout, const Clock& clock, CancellationToken token, FramePhase phase)
{
    return Detail::ConditionWait(std::move(condition), timeout, clock, std::move(token), phase);
}

Detail::ForeverWait WaitForever(CancellationToken token)
{
    // The phase matters just for cancellation, as it decides where the cancelled task wakes.
    return Detail::ForeverWait(std::move(token), FramePhase::Update);
}

} // namespace Engine
