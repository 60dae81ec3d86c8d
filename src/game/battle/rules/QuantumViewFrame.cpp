#include "game/battle/rules/QuantumViewFrame.h"

#include "lockstep/Runner.h"

namespace Morvane::Template {
namespace {

/// The runner handed over, held weakly, and its address, read without taking a share of it: the enemies alone ask
/// for a frame hundreds of times a frame, and each share taken and given back is two atomic writes.
struct RunnerSlot {
    std::weak_ptr<Lockstep::Runner> owner;
    Lockstep::Runner* runner = nullptr;
};

RunnerSlot& Slot() noexcept
{
    static RunnerSlot slot;
    return slot;
}

} // namespace

Lockstep::Runner* QuantumViewFrame::RunningGame() noexcept
{
    const RunnerSlot& slot = Slot();
    // Main thread only, as every reader here: the runner cannot go between the test and the use.
    return slot.runner && !slot.owner.expired() && slot.runner->IsRunning() ? slot.runner : nullptr;
}

Lockstep::EventDispatcher& QuantumViewFrame::Events()
{
    return *SharedEvents();
}

const std::shared_ptr<Lockstep::EventDispatcher>& QuantumViewFrame::SharedEvents()
{
    static const std::shared_ptr<Lockstep::EventDispatcher> dispatcher = std::make_shared<Lockstep::EventDispatcher>();
    return dispatcher;
}

const Lockstep::Frame* QuantumViewFrame::Verified() noexcept
{
    const Lockstep::Runner* game = RunningGame();
    return game ? game->Verified() : nullptr;
}

const Lockstep::Frame* QuantumViewFrame::Predicted() noexcept
{
    const Lockstep::Runner* game = RunningGame();
    return game ? game->Predicted() : nullptr;
}

const Lockstep::Frame* QuantumViewFrame::VerifiedOrPredicted() noexcept
{
    const Lockstep::Frame* frame = Verified();
    return frame ? frame : Predicted();
}

void QuantumViewFrame::SetRunningGame(std::weak_ptr<Lockstep::Runner> runner) noexcept
{
    RunnerSlot& slot = Slot();
    slot.runner = runner.lock().get();
    slot.owner = std::move(runner);
}

} // namespace Morvane::Template
