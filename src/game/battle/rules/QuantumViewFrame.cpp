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

void QuantumViewFrame::SetRunningGame(std::weak_ptr<Lockstep::Runner> runner) noexcept
{
    Slot() = std::move(runner);
}

} // namespace Morvane::Template
