#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// The settings of a special-event minigame.
struct SpecialEventMinigamePumpkinBreakerSettingData {
    FIELDS(SpecialEventMinigamePumpkinBreakerSettingData, Idx, GroupIdx, StartCost)

    int Idx = 0;
    int GroupIdx = 0;
    int StartCost = 0; // minigame currency for one play; a boosted play costs this times the boost
};

/// The minigame settings of the special event, one row a group.
class SpecData_SpecialEventMinigamePumpkinBreakerSetting final
    : public SpecTable<SpecialEventMinigamePumpkinBreakerSettingData> {
    SPEC_DATA(SpecData_SpecialEventMinigamePumpkinBreakerSetting)

    /// The group's first row; none without one.
    SpecRow<SpecialEventMinigamePumpkinBreakerSettingData> GetSetting(int groupIdx) const
    {
        return datas.First(
            [groupIdx](const SpecialEventMinigamePumpkinBreakerSettingData& row) { return row.GroupIdx == groupIdx; });
    }
};

} // namespace Morvane::Template
