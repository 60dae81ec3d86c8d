#pragma once

#include "engine/reflect/Reflect.h"

#include <vector>

namespace Morvane::Template {

/// The step tower's progress in a season, kept by the special event under the "Gacha" module key. Every read is a
/// fresh copy, and every change is written back whole.
struct SpecialEventGachaStepTowerState {
    FIELDS(SpecialEventGachaStepTowerState, CurrentStep, TotalDrawCount, ClaimedPityDrawCountList, IsFinalClaimPending,
        ObtainedJackpotRewardIdxList)

    int CurrentStep = 1; // the step the next draw uses; the top step while the final claim is pending
    int TotalDrawCount = 0; // draws this season; the final claim does not reset it
    std::vector<int> ClaimedPityDrawCountList; // by DrawCount: two pity rows of one count share a claim
    bool IsFinalClaimPending = false; // drawing is blocked until the final reward is claimed
    std::vector<int> ObtainedJackpotRewardIdxList; // jackpot rows won that may not be won again
};

} // namespace Morvane::Template
