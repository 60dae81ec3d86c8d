#pragma once

#include "engine/base/Rounding.h"
#include "game/tables/ingame/SpecData_InGameUpgrade.h"

#include <climits>
#include <cmath>
#include <cstdint>

namespace Morvane::Template {

/// The buffs of the `rows` of `type` at levels 1 … level, each first rounded to thousandths (halves to even), added
/// up in thousandths with 32-bit wrap-around: the co-op and the idle upgrade tables sum alike. Formed in single
/// precision on purpose: the battle's clients must agree to the bit.
template <class Rows> int32_t SumUpgradeBuffThousandths(const Rows& rows, EInGameUpgradeType type, int level)
{
    int32_t thousandths = 0;
    for (const auto& row : rows) {
        if (row.UpgradeType != type || row.UpgradeLevel < 1 || row.UpgradeLevel > level)
            continue;
        const float product = row.BuffValue * 1000.0f;
        const int32_t rounded = std::isfinite(product) ? Engine::RoundHalfEvenToInt<int32_t>(product) : INT32_MIN;
        thousandths = static_cast<int32_t>(static_cast<uint32_t>(thousandths) + static_cast<uint32_t>(rounded));
    }
    return thousandths;
}

} // namespace Morvane::Template
