#pragma once

#include "game/battle/bots/IBotDecision.h"

#include <memory>
#include <vector>

namespace Morvane::Template {

class BotContext;

/// Builds, at the bot's start, the ordered decision list of its profile.
class BotDecisionAssembler final {
public:
    explicit BotDecisionAssembler(BotContext& context)
        : _context(context)
    {
    }

    /// The enabled entries that have parameters, created and sorted stably by priority (equal priorities keep
    /// their authored order).
    void BuildDecisions(std::vector<std::unique_ptr<IBotDecision>>& list) const;

private:
    BotContext& _context;
};

} // namespace Morvane::Template
