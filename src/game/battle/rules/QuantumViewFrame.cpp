#include "game/battle/rules/QuantumViewFrame.h"

#include "lockstep/Runner.h"

namespace Morvane::Template {
namespace {

std::weak_ptr<Lockstep::Runner>& Slot() noexcept
{
    static std::weak_ptr<Lockstep::Runner> runner;
    return runner;
}

} // namespace

Lockstep::Runner* QuantumViewFrame::RunningGame() noexcept
{
    const auto runner = Slot().lock();
    return runner && runner->IsRunning() ? runner.get() : nullptr;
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
    Slot() = std::move(runner);
}

} // namespace Morvane::Template
