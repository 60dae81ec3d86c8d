#include "game/tables/ingame/SpecData_InGameUpgrade.h"

namespace Morvane::Template {

int64_t SpecData_InGameUpgrade::GetAccumulatedBuff(EInGameUpgradeType type, int level) const
{
    int32_t thousandths = 0;
    for (const InGameUpgradeData& row : datas) {
        if (row.UpgradeType != type || row.UpgradeLevel < 1 || row.UpgradeLevel > level)
            continue;
        // Formed in single precision on purpose: the battle's clients must agree to the bit.
        const float product = row.BuffValue * 1000.0f;
        const int32_t rounded = std::isfinite(product) ? Engine::RoundHalfEvenToInt<int32_t>(product) : INT32_MIN;
        thousandths = static_cast<int32_t>(static_cast<uint32_t>(thousandths) + static_cast<uint32_t>(rounded));
    }
    return static_cast<int64_t>(thousandths) * 65536 / 1000;
}

REGISTER_SPEC_DATA(SpecData_InGameUpgrade);

} // namespace Morvane::Template
