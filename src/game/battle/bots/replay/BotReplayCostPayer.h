#pragma once

#include "game/battle/rules/economy/EResourceKind.h"

#include <cstdint>

namespace Morvane::Template {

class BotContext;

/// Pays for a replayed action as far as the bot can: a replay is never refused for money, so the price is cut to
/// what both the ledger and the simulation hold.
class BotReplayCostPayer final {
public:
    /// The amount actually paid: the smallest of the cost, the ledger's balance and the verified frame's balance,
    /// spent in the ledger and sent as one spend command. 0, with nothing sent, when nothing can be paid.
    static int64_t PayAvailable(BotContext& context, EResourceKind kind, int64_t cost);
};

} // namespace Morvane::Template
