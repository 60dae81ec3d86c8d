/*
 * Scales a sale's coins and magic stones by one rate, rounding the coins and splitting the stones
 * so that the caller can carry the remainder.
 */
#include "game/battle/rules/economy/SpellSellBonusRule.h"

#include "engine/base/Rounding.h"

#include <cmath>

namespace Morvane::Template {

SpellSellPrice SpellSellBonusRule::Apply(int64_t coin, int64_t magicStone, float bonusRate)
{
    // The negated comparison also catches NaN, which `bonusRate <= 0.0f` would let through.
    if (!(bonusRate > 0.0f))
        return { coin, magicStone, 0.0f };
    const float coinBonus = static_cast<float>(coin) * bonusRate;
    const float stones = static_cast<float>(magicStone) * bonusRate;
    // 3 stones at a rate of 0.5 give 1.5: one stone is added and 0.5 goes back as the fraction.
    const float whole = std::trunc(stones);
    return { coin + Engine::RoundHalfAwayToInt<int64_t>(coinBonus), magicStone + Engine::TruncateToInt<int64_t>(whole),
        stones - whole };
}

} // namespace Morvane::Template
