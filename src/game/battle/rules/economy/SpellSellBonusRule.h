#pragma once

#include <cstdint>

namespace Morvane::Template {

/// A sale's price with the sell bonus: the coins grow by the rounded bonus, the magic stones by its whole part and
/// the rest of a stone is handed back as a fraction.
struct SpellSellPrice {
    int64_t Coin = 0;
    int64_t MagicStone = 0;
    float StoneFraction = 0.0f;
};

class SpellSellBonusRule final {
public:
    /// A rate of 0 or less (or NaN) leaves the price as it is.
    static SpellSellPrice Apply(int64_t coin, int64_t magicStone, float bonusRate);
};

} // namespace Morvane::Template
