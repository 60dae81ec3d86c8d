/*
 * Groups one difficulty's bounty rows by enemy, picks a row inside a group by kill count, reads
 * those counts from the simulation and translates rewards into its currency codes. The functions
 * keep no state of their own. Input that matches nothing gives an empty row, null, 0 or an empty
 * currency and no error.
 */
#include "game/battle/rules/economy/BountyRules.h"

#include "game/battle/rules/QuantumViewFrame.h"
#include "game/services/IRewardService.h"
#include "game/tables/ingame/SpecData_InGameCurrencyDef.h"
#include "lockstep/Frame.h"
#include "simulation/state/MatchGlobals.h"

#include <algorithm>

namespace Morvane::Template {

namespace {
/// Keeps equal elements in table order; the lists are a handful long.
template <typename T, typename Less> void StableInsertionSort(std::vector<T>& items, Less less)
{
    // The comparison must be strict: swapping stops at an equal neighbour, which is what preserves
    // the order of ties.
    for (size_t i = 1; i < items.size(); ++i)
        for (size_t j = i; j > 0 && less(items[j], items[j - 1]); --j)
            std::swap(items[j], items[j - 1]);
}

constexpr int CurrencyOffset = 99; // ECurrencyType Coin 100 → 1, MagicStone 101 → 2, PvpBattlePoint 102 → 3
} // namespace

SpecRow<BountyData> BountyGroup::ResolveData(int killCount) const
{
    if (Levels.empty())
        return {};
    // The kill count serves as a position, not as a Level value. With 3 rows, 0 kills gives the
    // first, 2 the last, 7 stays on the last and -1 counts as 0. The empty check has to come
    // first, since size() - 1 would wrap around.
    const size_t index = std::min(size_t(std::max(killCount, 0)), Levels.size() - 1);
    return Levels[index];
}

void BountyGroupResolver::BuildGroups(
    const SpecData_Bounty& table, EDifficultyLevel difficulty, std::vector<BountyGroup>& result)
{
    // The caller's vector is refilled from scratch, so pointers that FindGroup returned into it
    // are no longer valid afterwards.
    result.clear();
    for (size_t i = 0; i < table.datas.size(); ++i) {
        const SpecRow<BountyData> row = table.datas.Handle(i);
        if (!row || row->Difficulty_Level != difficulty)
            continue;
        auto group = std::find_if(
            result.begin(), result.end(), [&](const BountyGroup& g) { return g.EnemyIndex == row->EnemyIndex; });
        if (group == result.end()) {
            result.push_back(BountyGroup { row->EnemyIndex, {} });
            // push_back may move the groups and invalidate the iterator, so it is taken again from
            // the new end.
            group = result.end() - 1;
        }
        group->Levels.push_back(row);
    }
    // Sorting waits until all rows are collected, as the table may list them in any order.
    // ResolveData depends on the levels being ascending.
    StableInsertionSort(result, [](const BountyGroup& a, const BountyGroup& b) { return a.EnemyIndex < b.EnemyIndex; });
    for (BountyGroup& group : result)
        StableInsertionSort(group.Levels,
            [](const SpecRow<BountyData>& a, const SpecRow<BountyData>& b) { return a->Level < b->Level; });
}

// The result points into the given vector and lives only as long as its elements stay put.
const BountyGroup* BountyGroupResolver::FindGroup(const std::vector<BountyGroup>& groups, int enemyIndex)
{
    for (const BountyGroup& group : groups)
        if (group.EnemyIndex == enemyIndex)
            return &group;
    return nullptr;
}

int BountyLevelHelper::GetKillCount(int globalSlot, int groupIndex)
{
    if (globalSlot < 0 || globalSlot >= MaxSlotCount || groupIndex < 0 || groupIndex >= MaxGroupsPerSlot)
        return 0;
    const Lockstep::Frame* frame = QuantumViewFrame::VerifiedOrPredicted();
    if (!frame)
        return 0;
    // One flat array holds 8 counters per slot: slot 2, group 3 is entry 2 * 8 + 3 = 19. The range
    // check above keeps the index between 0 and 31.
    return frame->Globals<MatchGlobals>().BountyKillCounts[size_t(globalSlot * MaxGroupsPerSlot + groupIndex)];
}

BountyCurrency BountyRewardResolver::ResolveQuantumCurrency(
    int rewardIndex, int rewardAmount, const IRewardService* rewards, const SpecData_InGameCurrencyDef* currencies)
{
    // Rewards that are not in-game currency give type 0 and amount 0, as do currencies outside the
    // three cases below.
    if (!rewards || !currencies || rewards->GetRewardType(rewardIndex) != ERewardType::InGameCurrency)
        return {};
    const SpecRow<InGameCurrencyDefData> currency = currencies->GetByCurrencyIdx(rewardIndex);
    if (!currency)
        return {};
    switch (currency->CurrencyType) {
    case ECurrencyType::Coin:
    case ECurrencyType::MagicStone:
    case ECurrencyType::PvpBattlePoint:
        return { static_cast<int>(currency->CurrencyType) - CurrencyOffset, rewardAmount };
    default:
        return {};
    }
}

BountyCurrency BountyRewardResolver::ResolveQuantumCurrency(
    const SpecRow<BountyData>& row, const IRewardService* rewards, const SpecData_InGameCurrencyDef* currencies)
{
    if (!row)
        return {};
    return ResolveQuantumCurrency(row->RewardIndex, row->RewardAmount, rewards, currencies);
}

std::pair<BountyCurrency, BountyCurrency> BountyRewardResolver::ResolveQuantumCurrencies(
    const BountyRewardSet& set, const IRewardService* rewards, const SpecData_InGameCurrencyDef* currencies)
{
    const BountyCurrency first = ResolveQuantumCurrency(set.FirstIndex, set.FirstAmount, rewards, currencies);
    // The second index and amount are looked at only when the set says it has them.
    const BountyCurrency second = set.HasSecond()
        ? ResolveQuantumCurrency(set.SecondIndex, set.SecondAmount, rewards, currencies)
        : BountyCurrency {};
    return { first, second };
}

} // namespace Morvane::Template
