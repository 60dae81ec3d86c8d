#pragma once

#include <memory>

namespace Lockstep {
class Command;
}

namespace Morvane::Template {

/// The one way presentation code sends a unit operation (summon, merge, move, spend, ...): into the scene's frame
/// batch when the battle scene has one, else straight to the running game from the local player's slot.
class UnitOpCommandSender final {
public:
    /// Nothing happens without a batch service and without a running game. A command type without a unit-op tag
    /// throws `std::invalid_argument` when it goes into the batch.
    static void Send(std::unique_ptr<Lockstep::Command> command);
};

} // namespace Morvane::Template
