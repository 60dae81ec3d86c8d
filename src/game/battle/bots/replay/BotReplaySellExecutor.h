#pragma once

#include "game/battle/rules/economy/SpellSellPriceCalculator.h"

#include <optional>

namespace Morvane::Template {

class BotContext;

/// Sells a spell as the recording did, at the bot's own price with its slot's bonuses; fractional bonus stones carry
/// over from sale to sale.
class BotReplaySellExecutor final {
public:
    void Execute(BotContext& context, int spellIndex);

private:
    std::optional<SpellSellPriceCalculator> _priceCalculator;
    float _stoneBonusCarry = 0.0f;
};

} // namespace Morvane::Template
