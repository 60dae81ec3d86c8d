#pragma once

#include <memory>

namespace Lockstep {
class Runner;
}

namespace Morvane::Template {

/// The presentation's way to the simulation of the running match.
class QuantumViewFrame final {
public:
    /// The running session of the default runner, or null when none runs. Do not keep the pointer.
    static Lockstep::Runner* RunningGame() noexcept;
    /// The session service hands over its runner when a match starts; it is held weakly.
    static void SetRunningGame(std::weak_ptr<Lockstep::Runner> runner) noexcept;
};

} // namespace Morvane::Template
