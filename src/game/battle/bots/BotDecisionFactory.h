#pragma once

#include "game/battle/bots/BotDecisionType.h"
#include "game/battle/bots/IBotDecision.h"

#include <memory>

namespace Morvane::Template {

class BotDecisionParametersBase;

/// Turns a profile's decision entry into its decision object.
class BotDecisionFactory final {
public:
    /// Throws `std::invalid_argument` for a type without a decision class, `std::bad_cast` for parameters of another
    /// class and `std::logic_error` without parameters.
    static std::unique_ptr<IBotDecision> Create(BotDecisionType type,
        const std::shared_ptr<BotDecisionParametersBase>& parameters, int priorityOverride, bool intelligenceGated);
};

} // namespace Morvane::Template
