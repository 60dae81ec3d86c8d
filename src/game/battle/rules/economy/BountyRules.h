#pragma once

#include "game/battle/rules/BountyRewardSet.h"
#include "game/tables/SpecRow.h"
#include "game/tables/enums/EDifficultyLevel.h"
#include "game/tables/stage/SpecData_Bounty.h"

#include <utility>
#include <vector>

namespace Morvane::Template {

class IRewardService;
class SpecData_InGameCurrencyDef;

/// The bounty rows of one enemy kind, by ascending level.
struct BountyGroup {
    int EnemyIndex = 0;
    std::vector<SpecRow<BountyData>> Levels;

    /// The row of the kill count's level; the last row once the rows run out.
    SpecRow<BountyData> ResolveData(int killCount) const;
};

/// The groups a difficulty offers, one per bounty enemy, sorted by enemy.
class BountyGroupResolver final {
public:
    static void BuildGroups(
        const SpecData_Bounty& table, EDifficultyLevel difficulty, std::vector<BountyGroup>& result);
    static const BountyGroup* FindGroup(const std::vector<BountyGroup>& groups, int enemyIndex);
};

/// A slot's kills per bounty group, read from the running simulation.
class BountyLevelHelper final {
public:
    static constexpr int MaxGroupsPerSlot = 8;
    static constexpr int MaxSlotCount = 4;
    static int GetKillCount(int globalSlot, int groupIndex);
};

/// A reward as the simulation's bounty currency: 1 coin, 2 magic stone, 3 PvP battle point, 0 anything else.
struct BountyCurrency {
    int Type = 0;
    int Amount = 0;
};

class BountyRewardResolver final {
public:
    static BountyCurrency ResolveQuantumCurrency(
        int rewardIndex, int rewardAmount, const IRewardService* rewards, const SpecData_InGameCurrencyDef* currencies);
    static BountyCurrency ResolveQuantumCurrency(
        const SpecRow<BountyData>& row, const IRewardService* rewards, const SpecData_InGameCurrencyDef* currencies);
    /// Both rewards of a set; the second is none when the set has only one.
    static std::pair<BountyCurrency, BountyCurrency> ResolveQuantumCurrencies(
        const BountyRewardSet& set, const IRewardService* rewards, const SpecData_InGameCurrencyDef* currencies);
};

} // namespace Morvane::Template
