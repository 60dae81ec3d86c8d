#pragma once

#include "lockstep/Command.h"
#include "lockstep/SessionConfig.h"
#include "lockstep/StateSchema.h"
#include "lockstep/System.h"

#include <memory>
#include <vector>

namespace Lockstep {

/// What a game gives the lockstep layer: the shape of its state, its command types, and its systems for a match.
class GameDefinition {
public:
    virtual ~GameDefinition() = default;
    virtual const StateSchema& Schema() const = 0;
    virtual const CommandRegistry& Commands() const = 0;
    /// The systems of one match in run order, chosen once from its settings.
    virtual std::vector<std::unique_ptr<System>> CreateSystems(const SessionConfig& config) const = 0;
};

} // namespace Lockstep
