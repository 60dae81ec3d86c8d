#pragma once

#include "cmath"
#include "engine/base/Rounding.h"
#include "game/tables/SpecDataIntIndex.h"
#include "game/tables/SpecDataMaxIndex.h"
#include "game/tables/SpecTable.h"

#include <climits>
#include <cstdint>

namespace Morvane::Template {

/// What an in-battle upgrade raises.
enum class EInGameUpgradeType : int32_t {
    None = 0,
    UpgradeSummonLevel = 1,
    UpgradeNormal = 2,
    UpgradeEpic = 3,
    UpgradeHero = 4,
    UpgradeFire = 5,
    UpgradeWater = 6,
    UpgradeLightning = 7,
    UpgradeSpellCount = 8,
};
ENUM_NAMES(EInGameUpgradeType, None, UpgradeSummonLevel, UpgradeNormal, UpgradeEpic, UpgradeHero, UpgradeFire,
    UpgradeWater, UpgradeLightning, UpgradeSpellCount)

/// One row of SpecData_InGameUpgrade.
struct InGameUpgradeData {
    FIELDS(InGameUpgradeData, Idx, UpgradeType, UpgradeLevel, RewardIndex, Cost, BuffValue)

    int Idx = 0;
    EInGameUpgradeType UpgradeType = EInGameUpgradeType::None;
    int UpgradeLevel = 0; // rows with 0 or less never add a buff
    int RewardIndex = 0; // in-battle currency of the price
    int Cost = 0; // of the step from UpgradeLevel to the next
    float BuffValue = 0.0f; // a rate, accumulated by GetAccumulatedBuff
};

/// In-battle upgrade levels: the row (type, L) prices L to L + 1, and level L holds the buffs of rows 1 to L.
class SpecData_InGameUpgrade final : public SpecTable<InGameUpgradeData> {
    SPEC_DATA(SpecData_InGameUpgrade)

    SpecRow<InGameUpgradeData> GetInGameUpgradeData(int idx) const { return _byIdx.Get(datas, idx); }
    SpecRow<InGameUpgradeData> GetByTypeAndLevel(EInGameUpgradeType type, int level) const
    {
        return datas.First(
            [&](const InGameUpgradeData& row) { return row.UpgradeType == type && row.UpgradeLevel == level; });
    }
    /// The buffs of levels 1 … level added up, each first rounded to thousandths, as a raw 16.16 fixed-point value.
    int64_t GetAccumulatedBuff(EInGameUpgradeType type, int level) const;
    /// The type's highest level; the largest 32-bit integer (no limit) for a type without rows.
    int GetMaxLevel(EInGameUpgradeType type) const
    {
        const int highest = _maxLevelByType.Get(datas, type);
        return highest == -1 ? INT_MAX : highest;
    }

private:
    mutable SpecDataIntIndex<InGameUpgradeData> _byIdx { [](const InGameUpgradeData& row) { return row.Idx; } };
    mutable SpecDataMaxIndex<EInGameUpgradeType, InGameUpgradeData> _maxLevelByType { [](const InGameUpgradeData& row) {
                                                                                         return row.UpgradeType;
                                                                                     },
        [](const InGameUpgradeData& row) { return row.UpgradeLevel; }, -1 };
};

} // namespace Morvane::Template
