#include "game/tables/idle/SpecData_IdleInGameUpgrade.h"

#include "engine/base/Rounding.h"
#include "game/tables/idle/IdleSheetError.h"

#include <cmath>
#include <fmt/format.h>

namespace Morvane::Template {

int SpecData_IdleInGameUpgrade::GetMaxLevel(EInGameUpgradeType type) const
{
    int highest = -1;
    for (const IdleInGameUpgradeData& row : datas)
        if (row.UpgradeType == type && row.UpgradeLevel > highest)
            highest = row.UpgradeLevel;
    if (highest == -1)
        throw IdleSheetError(fmt::format("Idle_InGameUpgrade 시트에 {} 행이 없음", Engine::EnumText(type)));
    return highest;
}

float SpecData_IdleInGameUpgrade::GetAccumulatedBuff(EInGameUpgradeType type, int level) const
{
    int32_t thousandths = 0;
    for (const IdleInGameUpgradeData& row : datas) {
        if (row.UpgradeType != type || row.UpgradeLevel < 1 || row.UpgradeLevel > level)
            continue;
        // Single precision on purpose, as the co-op upgrades do.
        const float product = row.BuffValue * 1000.0f;
        const int32_t rounded = std::isfinite(product) ? Engine::RoundHalfEvenToInt<int32_t>(product) : INT32_MIN;
        thousandths = static_cast<int32_t>(static_cast<uint32_t>(thousandths) + static_cast<uint32_t>(rounded));
    }
    return static_cast<float>(thousandths) / 1000.0f;
}

REGISTER_SPEC_DATA(SpecData_IdleInGameUpgrade);

} // namespace Morvane::Template
