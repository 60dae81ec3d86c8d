/*
 * Works out what an interrupted match pays and adds it to the shared reward service, leaving the
 * saving and showing to the caller. Co-op rewards come from the wave calculator, which consults
 * the box limiter and drop roller through callbacks; PvP rewards come straight from the table rows
 * of the placing. The service's list is not emptied here, so the caller clears it first.
 */
#include "game/ui/lobby/settlement/PendingResultRewardBuilder.h"

#include "game/battle/rules/economy/InGameWaveRewardCalculator.h"
#include "game/services/IRewardService.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/pvp/SpecData_PvPReward.h"
#include "game/tables/stage/SpecData_InGameWaveReward.h"

namespace Morvane::Template {

PendingResultRewardBuilder::PendingResultRewardBuilder(SpecDataManager& specDataManager,
    Engine::Ref<IRewardService> rewardService, DifficultyRewardBoxLimiter boxLimiter,
    DifficultyRewardBoxDropRoller boxDropRoller)
    : _specWaveReward(specDataManager.GetSpecData<SpecData_InGameWaveReward>())
    , _specPvpReward(specDataManager.GetSpecData<SpecData_PvPReward>())
    , _rewardService(std::move(rewardService))
    , _boxLimiter(std::move(boxLimiter))
    , _boxDropRoller(std::move(boxDropRoller))
{
}

bool PendingResultRewardBuilder::AccumulateCoop(int wave, int difficulty, int energyMultiplier, float bonusRate)
{
    if (wave <= 0 || !_rewardService)
        return false;
    // Forgets the previous match's rolls, so this one gets its own.
    _boxDropRoller.Reset();
    const InGameWaveRewardCalculator calculator(_specWaveReward);
    const auto entries = calculator.GetEntries(
        wave, static_cast<EDifficultyLevel>(difficulty), bonusRate,
        [this](int index) { return IsBoxRewardExcluded(index); },
        [this](int index) { return _boxLimiter.IsBoxCurrency(index); }, {}, energyMultiplier, {});
    if (entries.empty())
        return false;
    for (const auto& entry : entries)
        _rewardService->AddReward(entry.RewardIndex, entry.Amount);
    // The exclusion callback only asks whether the limit is reached, so amounts are capped here:
    // with 2 boxes left, an entry of 3 passes the callback and is lowered to 2.
    _boxLimiter.Accumulate(&_rewardService->GetRewardList());
    return true;
}

std::optional<int64_t> PendingResultRewardBuilder::AccumulatePvp(int rank)
{
    if (rank <= 0 || !_specPvpReward || !_rewardService)
        return std::nullopt;
    int64_t score = 0;
    for (const auto& row : _specPvpReward->GetDatas(rank)) {
        if (row->item_idx <= 0 || row->item_amount <= 0)
            continue;
        _rewardService->AddReward(row->item_idx, row->item_amount);
        // Amounts are summed across different items: rows of 10 and 25 give a score of 35.
        score += row->item_amount;
    }
    if (score <= 0)
        return std::nullopt;
    return score;
}

bool PendingResultRewardBuilder::IsBoxRewardExcluded(int rewardIndex)
{
    // The limit is tested first, so a box it already blocks is not rolled.
    return _boxLimiter.IsLimitReached(rewardIndex) || _boxDropRoller.IsDropFailed(rewardIndex);
}

} // namespace Morvane::Template
