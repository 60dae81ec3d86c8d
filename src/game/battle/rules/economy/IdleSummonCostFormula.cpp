/*
 * Prices an idle summon from the number of summons already counted for its type. GetCost picks the
 * base and coefficient copied from the settings at construction, Calculate applies the quadratic
 * growth, and RoundTier snaps the sum to a tidy step. No state changes after construction, so
 * equal inputs give equal prices.
 */
#include "game/battle/rules/economy/IdleSummonCostFormula.h"

#include "game/tables/idle/SpecData_IdleInGameInfo.h"

#include <limits>
#include <stdexcept>

namespace Morvane::Template {

IdleSummonCostFormula::IdleSummonCostFormula(const IdleInGameInfoData& settings)
    : _normalBase(settings.NormalSummonCost)
    , _normalCoef(settings.NormalSummonIncreaseCost)
    , _specialBase(settings.SpecialSummonCost)
    , _specialCoef(settings.SpecialSummonIncreaseCost)
{
}

int IdleSummonCostFormula::GetCost(EIdleSummonType summonType, int summonCount) const
{
    if (summonType == EIdleSummonType::Normal)
        return Calculate(_normalBase, _normalCoef, summonCount);
    if (summonType == EIdleSummonType::Special)
        return Calculate(_specialBase, _specialCoef, summonCount);
    throw std::out_of_range("지원하지 않는 방치형 소환 종류");
}

int64_t IdleSummonCostFormula::RoundTier(int64_t value)
{
    if (value < TIER_TEN_FROM)
        return value;
    // Adding half a step before the integer division rounds halves up: 145 gives 150 / 10 * 10 =
    // 150, while 144 gives 140.
    if (value < TIER_HUNDRED_FROM)
        return (value + ROUND_TEN / 2) / ROUND_TEN * ROUND_TEN;
    return (value + ROUND_HUNDRED / 2) / ROUND_HUNDRED * ROUND_HUNDRED;
}

int IdleSummonCostFormula::Calculate(int baseCost, int coef, int summonCount)
{
    // 128 bits, so that a product past 64 bits is reported rather than wrapped.
    const __int128 n = summonCount;
    // Dividing after both multiplications loses less to truncation: n 5, coef 50 and base 20 give
    // 1250 / 1000 + 20 = 21.
    const __int128 raw = n * coef * n / COEF_SCALE + baseCost;
    if (raw > std::numeric_limits<int32_t>::max())
        throw std::overflow_error("idle summon cost beyond the 32-bit range");
    const int64_t cost = RoundTier(static_cast<int64_t>(raw));
    if (cost > std::numeric_limits<int32_t>::max())
        throw std::overflow_error("idle summon cost beyond the 32-bit range");
    return static_cast<int>(cost);
}

} // namespace Morvane::Template
