/*
 * Derives a sell price from two sources: coins from the summon cost the caller's count implies,
 * stones from the grade's table row. `GetPrice` joins the two, and `GetPriceWithBonus` passes the
 * result through the bonus rule. Nothing changes after construction, so the summon count has to
 * come in with each call.
 */
#include "game/battle/rules/economy/SpellSellPriceCalculator.h"

#include "engine/base/Rounding.h"
#include "game/tables/spell/SpecData_SpellSellPrice.h"

namespace Morvane::Template {

SpellSellPriceCalculator::SpellSellPriceCalculator(
    std::shared_ptr<SpecData_SpellSellPrice> specSellPrice, int defaultSummonCost, int summonIncreaseCost)
    : _specSellPrice(std::move(specSellPrice))
    , _defaultSummonCost(defaultSummonCost)
    , _summonIncreaseCost(summonIncreaseCost)
{
}

int64_t SpellSellPriceCalculator::CalculateCoinPrice(ESpellGrade grade, int spellSummonCount) const
{
    // With a default of 100, an increase of 10 and a count of 3 the cost is 130: Common sells for
    // 26, UnCommon for 32.5 rounded to 33.
    const int summonCost = _defaultSummonCost + spellSummonCount * _summonIncreaseCost;
    if (grade == ESpellGrade::Common)
        return Engine::RoundHalfAwayToInt<int64_t>(summonCost / 5.0);
    if (grade == ESpellGrade::UnCommon)
        return Engine::RoundHalfAwayToInt<int64_t>(summonCost / 4.0);
    return 0;
}

int64_t SpellSellPriceCalculator::GetMagicStonePrice(ESpellGrade grade) const
{
    // Without a table the row is empty and tests false, so the stone price is 0 just as for a
    // grade that has no row.
    const SpecRow<SpellSellPriceData> row
        = _specSellPrice ? _specSellPrice->GetByGrade(grade) : SpecRow<SpellSellPriceData> {};
    return row ? row->MagicStonePrice : 0;
}

SpellSellPrice SpellSellPriceCalculator::GetPrice(ESpellGrade grade, int spellSummonCount) const
{
    return { CalculateCoinPrice(grade, spellSummonCount), GetMagicStonePrice(grade), 0.0f };
}

SpellSellPrice SpellSellPriceCalculator::GetPriceWithBonus(
    ESpellGrade grade, int spellSummonCount, float bonusRate) const
{
    const SpellSellPrice price = GetPrice(grade, spellSummonCount);
    return SpellSellBonusRule::Apply(price.Coin, price.MagicStone, bonusRate);
}

} // namespace Morvane::Template
