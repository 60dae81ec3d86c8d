#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// The idle mode's settings; only the first row is read.
struct IdleInGameInfoData {
    FIELDS(IdleInGameInfoData, Start_IdleCoin, Start_IdleGem, MaxSpellCount, NormalSummonCost, NormalSummonIncreaseCost,
        SpecialSummonCost, SpecialSummonIncreaseCost, SkillAccelRate, PassProductIdx, MiddlePassCostIdx,
        MiddlePassCostAmount, NormalTimeLimit, BossTimeLimit, RetryDelay, Premium_IdleSpeedRate,
        Premium_QuickPatrolAddCount, Premium_PatrolAddMinutes, BlockRepairCost, BlockRepairIncreaseCost)

    int Start_IdleCoin = 0; // granted when a run starts
    int Start_IdleGem = 0;
    int MaxSpellCount = 0;
    int NormalSummonCost = 0;
    int NormalSummonIncreaseCost = 0;
    int SpecialSummonCost = 0;
    int SpecialSummonIncreaseCost = 0;
    int SkillAccelRate = 0; // above 0
    int PassProductIdx = 0; // store product of the idle pass
    int MiddlePassCostIdx = 0; // currency that unlocks the pass's middle track
    int MiddlePassCostAmount = 0;
    int NormalTimeLimit = 0; // seconds, above 0
    int BossTimeLimit = 0; // seconds before relic bonuses, above 0
    int RetryDelay = 0; // seconds before a failed wave is retried, not negative
    int Premium_IdleSpeedRate = 0; // above 0
    int Premium_QuickPatrolAddCount = 0;
    int Premium_PatrolAddMinutes = 0;
    int BlockRepairCost = 0; // at least 1
    int BlockRepairIncreaseCost = 0;
};

/// The idle mode's single row of settings; readers take row 0.
class SpecData_IdleInGameInfo final : public SpecTable<IdleInGameInfoData> {
    SPEC_DATA(SpecData_IdleInGameInfo)
};

} // namespace Morvane::Template
