#pragma once

namespace Morvane::Template {

class BotContext;
struct SpellData;

/// Makes the spells a replayed action consumes: the bot summons the missing copies for free, uncounted, so that a
/// recorded merge or hero summon can go ahead whatever the bot holds.
class BotReplayStockFiller final {
public:
    /// False only when the spell has no table row.
    bool EnsureStock(BotContext& context, int spellIndex, int requiredCount) const;
    /// Sends a summon of the spell with no cost, as replays and stock filling do.
    static void SubmitFreeSummon(BotContext& context, const SpellData& spell);
};

} // namespace Morvane::Template
