#pragma once

#include "game/tables/SpecTable.h"

#include <vector>

namespace Morvane::Template {

/// One cell of a step of a special-event gacha tower.
struct SpecialEventGachaPumpkinTowerData {
    FIELDS(SpecialEventGachaPumpkinTowerData, Idx, GroupIdx, StepIndex, RewardIndex, RewardAmount, Weight, IsStepUp,
        IsMiniJackpot)

    int Idx = 0;
    int GroupIdx = 0;
    int StepIndex = 0; // the step whose draw holds the cell
    int RewardIndex = 0; // for a mini-jackpot cell, the BoxIndex of the jackpot box to draw from
    int RewardAmount = 0;
    int Weight = 0; // in the step's draw, cumulative in table order
    bool IsStepUp = false; // moves the tower one step up; at the top the final prize becomes claimable
    bool IsMiniJackpot = false;
};

/// The gacha towers of the special event, one group a season.
class SpecData_SpecialEventGachaPumpkinTower final : public SpecTable<SpecialEventGachaPumpkinTowerData> {
    SPEC_DATA(SpecData_SpecialEventGachaPumpkinTower)

    /// Clears the list and fills it with the rows of the group and step, in table order.
    void GetStep(int groupIdx, int stepIndex, std::vector<SpecRow<SpecialEventGachaPumpkinTowerData>>& list) const;
    /// The highest `StepIndex` of the group; 0 when none is positive.
    int GetMaxStep(int groupIdx) const;
};

} // namespace Morvane::Template
