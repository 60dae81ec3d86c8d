#pragma once

#include "game/battle/rules/economy/SpellSellPriceCalculator.h"
#include "game/tables/SpecRow.h"

#include <optional>
#include <string>

namespace Morvane::Template {

class BotContext;
struct SpellData;

/// Frees a full board by selling one low spell, unless a merge could free it instead.
class BotCapReliefSeller final {
public:
    static constexpr int MERGE_COST = 3;

    bool HasSellTarget(BotContext& context) const;
    /// With a co-op strategy its merge policy decides.
    bool HasMergeCandidate(BotContext& context) const;
    /// The unprotected spell of lowest grade; on equal grades the first in ledger order.
    bool TryFindTarget(BotContext& context, int& spellIndex, SpecRow<SpellData>& spell) const;
    bool TrySellOne(BotContext& context, std::string& summary);
    /// The fractional magic-stone bonus carried from sale to sale.
    float StoneBonusCarry() const { return _stoneBonusCarry; }

private:
    std::optional<SpellSellPriceCalculator> _priceCalculator;
    float _stoneBonusCarry = 0.0f;
};

} // namespace Morvane::Template
