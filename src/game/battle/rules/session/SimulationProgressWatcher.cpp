/*
 * Runs one detached watch that compares verified frame numbers with a starting value and ends in
 * progress, a stall or a silent cancellation.
 */
#include "game/battle/rules/session/SimulationProgressWatcher.h"

#include "engine/base/Waits.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/flow/GameResultHandler.h"
#include "lockstep/Frame.h"

namespace Morvane::Template {

namespace {

int32_t VerifiedFrameNumber()
{
    const Lockstep::Frame* frame = QuantumViewFrame::Verified();
    return frame ? frame->Number() : 0;
}

} // namespace

void SimulationProgressWatcher::Begin(double timeoutSeconds, std::function<void(int32_t, int32_t)> onStalled,
    std::function<void()> onProgressed, Engine::CancellationToken cancellation)
{
    if (_begun)
        return;
    _begun = true;
    Watch(timeoutSeconds, std::move(onStalled), std::move(onProgressed), std::move(cancellation)).Forget();
}

// Callbacks and token are taken by value because the coroutine outlives the Begin call that starts
// it.
Engine::Task<> SimulationProgressWatcher::Watch(double timeoutSeconds, std::function<void(int32_t, int32_t)> onStalled,
    std::function<void()> onProgressed, Engine::CancellationToken cancellation)
{
    const auto progressed = [&onProgressed] {
        if (onProgressed)
            onProgressed();
    };
    try {
        co_await Engine::DelayUnscaled(INITIAL_DELAY_SECONDS, cancellation);
        // Read after the grace period, so frames verified during it do not count; without a frame
        // the baseline is 0.
        const int32_t initialFrame = VerifiedFrameNumber();
        double elapsed = 0;
        // Sums poll steps, not measured time: a time-out of 1.2 allows three polls and ends at
        // 1.5, with the initial delay on top.
        while (elapsed < timeoutSeconds) {
            co_await Engine::DelayUnscaled(POLL_INTERVAL_MS / 1000.0, cancellation);
            elapsed += POLL_INTERVAL_MS / 1000.0;
            if (GameResultHandler::IsEnded() || VerifiedFrameNumber() - initialFrame >= MIN_FRAME_PROGRESS) {
                progressed();
                co_return;
            }
        }
        // Covers a time-out of zero or less, where the loop never polls and an ended match would
        // otherwise be reported as stalled.
        if (GameResultHandler::IsEnded()) {
            progressed();
            co_return;
        }
        if (onStalled)
            onStalled(initialFrame, VerifiedFrameNumber());
    } catch (const Engine::OperationCanceled&) {
        co_return;
    }
}

} // namespace Morvane::Template
