#pragma once

#include <memory>

namespace Lockstep {
class EventDispatcher;
class Frame;
class Runner;
} // namespace Lockstep

namespace Morvane::Template {

/// The presentation's way to the simulation of the running match. Every reader tolerates a missing game or frame
/// and then does nothing or answers its neutral value.
class QuantumViewFrame final {
public:
    /// The running session of the default runner, or null when none runs. Do not keep the pointer.
    static Lockstep::Runner* RunningGame() noexcept;
    /// The running game's verified frame, or null. Valid until the runner is next serviced.
    static const Lockstep::Frame* Verified() noexcept;
    /// The running game's predicted frame, or null. Valid until the runner is next serviced.
    static const Lockstep::Frame* Predicted() noexcept;
    /// The verified frame, else the predicted one: what is shown as settled reads this.
    static const Lockstep::Frame* VerifiedOrPredicted() noexcept;
    /// The simulation's events of whatever match runs, for the presentation to subscribe to; subscriptions may be
    /// made before a session starts and outlive it. Every runner the session service starts raises into it.
    static Lockstep::EventDispatcher& Events();
    static const std::shared_ptr<Lockstep::EventDispatcher>& SharedEvents();
    /// The session service hands over its runner when a match starts; it is held weakly.
    static void SetRunningGame(std::weak_ptr<Lockstep::Runner> runner) noexcept;
};

} // namespace Morvane::Template
