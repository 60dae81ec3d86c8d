#pragma once

#include <string>

namespace Morvane::Template {

class BotContext;

/// One thing a bot may do: it says whether it may act now, then acts by sending simulation commands and updating
/// the bot's ledger and memory.
class IBotDecision {
public:
    virtual ~IBotDecision() = default;
    virtual std::string Name() const = 0;
    /// Lower runs earlier.
    virtual int Priority() const = 0;
    virtual bool IntelligenceGated() const = 0;
    virtual bool CanExecute(BotContext& context) = 0;
    virtual void Execute(BotContext& context) = 0;
};

} // namespace Morvane::Template
