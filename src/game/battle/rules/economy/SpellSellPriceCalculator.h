#pragma once

#include "game/battle/rules/economy/SpellSellBonusRule.h"
#include "game/tables/enums/ESpellGrade.h"

#include <memory>

namespace Morvane::Template {

class SpecData_SpellSellPrice;

/// The battle's sell price: a fifth of the current summon cost for a Common spell and a quarter for an UnCommon one
/// (halves away from zero), no coins for higher grades, and the grade's magic stones from the table.
class SpellSellPriceCalculator final {
public:
    SpellSellPriceCalculator(
        std::shared_ptr<SpecData_SpellSellPrice> specSellPrice, int defaultSummonCost, int summonIncreaseCost);

    SpellSellPrice GetPrice(ESpellGrade grade, int spellSummonCount) const;
    SpellSellPrice GetPriceWithBonus(ESpellGrade grade, int spellSummonCount, float bonusRate) const;
    int64_t CalculateCoinPrice(ESpellGrade grade, int spellSummonCount) const;
    int64_t GetMagicStonePrice(ESpellGrade grade) const;

private:
    std::shared_ptr<SpecData_SpellSellPrice> _specSellPrice;
    int _defaultSummonCost;
    int _summonIncreaseCost;
};

} // namespace Morvane::Template
