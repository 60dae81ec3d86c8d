#pragma once

#include "game/tables/idle/SpecData_IdleSummonChance.h"

#include <cstdint>

namespace Morvane::Template {

struct IdleInGameInfoData;

/// The idle mode's summon price: n × coef × n / 1000 + base, rounded to tens from 100 and to hundreds from 1000.
class IdleSummonCostFormula final {
public:
    static constexpr int64_t COEF_SCALE = 1000;
    static constexpr int64_t TIER_TEN_FROM = 100;
    static constexpr int64_t TIER_HUNDRED_FROM = 1000;
    static constexpr int64_t ROUND_TEN = 10;
    static constexpr int64_t ROUND_HUNDRED = 100;

    explicit IdleSummonCostFormula(const IdleInGameInfoData& settings);

    /// Throws std::out_of_range for a type other than Normal or Special.
    int GetCost(EIdleSummonType summonType, int summonCount) const;
    /// Throws std::overflow_error above the int32 range.
    static int Calculate(int baseCost, int coef, int summonCount);
    /// Halves up to a multiple of 10 from 100, of 100 from 1000.
    static int64_t RoundTier(int64_t value);

private:
    int _normalBase;
    int _normalCoef;
    int _specialBase;
    int _specialCoef;
};

} // namespace Morvane::Template
