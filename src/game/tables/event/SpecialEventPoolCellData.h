#pragma once

#include "engine/reflect/Reflect.h"

namespace Morvane::Template {

/// One weighted cell of a special-event draw pool: the gacha wheel and the minigame share this form.
struct SpecialEventPoolCellData {
    FIELDS(SpecialEventPoolCellData, Idx, GroupIdx, RewardIndex, RewardAmount, Weight)

    int Idx = 0;
    int GroupIdx = 0;
    int RewardIndex = 0;
    int RewardAmount = 0;
    int Weight = 0; // in the draw over the group, cumulative in table order
};

} // namespace Morvane::Template
