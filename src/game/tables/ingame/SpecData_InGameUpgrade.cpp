/*
 * Turns an upgrade's summed buffs into fixed point and registers the upgrade table.
 */
#include "game/tables/ingame/SpecData_InGameUpgrade.h"

#include "game/tables/ingame/UpgradeBuffSum.h"

namespace Morvane::Template {

int64_t SpecData_InGameUpgrade::GetAccumulatedBuff(EInGameUpgradeType type, int level) const
{
    // Widened before multiplying, since 32768 thousandths times 65536 would already overflow 32
    // bits. A sum of 1500 gives 98304, which is 1.5 in 16.16; the division drops any remainder
    // toward zero.
    return static_cast<int64_t>(SumUpgradeBuffThousandths(datas, type, level)) * 65536 / 1000;
}

REGISTER_SPEC_DATA(SpecData_InGameUpgrade);

} // namespace Morvane::Template
