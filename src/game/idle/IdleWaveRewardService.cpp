/*
 * Pays first-clear rewards into the idle wallet and picks the waves a reward list shows. Progress
 * is one number in the season model, the last claimed wave, which both the claim check and the
 * display window start from.
 */
#include "game/idle/IdleWaveRewardService.h"

#include "game/idle/IIdleWallet.h"
#include "game/player/UserDataManager.h"
#include "game/player/idle/UserIdleSeasonModel.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/idle/SpecData_IdleWaveReward.h"
#include "game/tables/idle/SpecData_IdleWaveSpawn.h"

#include <algorithm>
#include <string>

namespace Morvane::Template {

IdleWaveRewardService::IdleWaveRewardService(Engine::Ref<UserDataManager> userDataManager,
    std::shared_ptr<SpecDataManager> tables, Engine::Ref<IIdleWallet> wallet)
    : _userDataManager(std::move(userDataManager))
    , _tables(std::move(tables))
    , _wallet(std::move(wallet))
{
}

int IdleWaveRewardService::LastClaimedWave() const
{
    return _userDataManager->UserIdleSeasonModel()->LastWaveRewardClaimed();
}

SpecRow<IdleWaveRewardData> IdleWaveRewardService::GetRewardData(int wave) const
{
    return _tables->GetSpecData<SpecData_IdleWaveReward>()->GetDataByWave(wave);
}

bool IdleWaveRewardService::TryClaim(int wave)
{
    // With 7 as the last claimed wave, calls for 5 or 7 pay nothing and 8 goes on.
    if (LastClaimedWave() >= wave)
        return false;
    const SpecRow<IdleWaveRewardData> row = GetRewardData(wave);
    const std::string reason = REASON_PREFIX + std::to_string(wave);
    // The two lists run in parallel, so RewardAmount needs an entry for each RewardIdx.
    for (size_t i = 0; i < row->RewardIdx.size(); ++i)
        _wallet->Add(row->RewardIdx[i], row->RewardAmount[i], reason);
    _userDataManager->UserIdleSeasonModel()->MarkWaveRewardClaimed(wave);
    // Raised last, so listeners run after the payment and the mark.
    _onRewardClaimed.Raise(wave);
    return true;
}

void IdleWaveRewardService::GetDisplayWaves(std::vector<int>& list) const
{
    list.clear();
    const int last = _tables->GetSpecData<SpecData_IdleWaveSpawn>()->GetLastWave();
    // The window starts at the last claimed wave but slides back to stay full near the end: with
    // 100 waves, 30 claimed gives 30 to 49, and 95 gives 81 to 100.
    const int first = std::min(std::max(1, LastClaimedWave()), std::max(1, last - (DISPLAY_COUNT - 1)));
    for (int wave = first; wave <= std::min(last, first + DISPLAY_COUNT - 1); ++wave)
        list.push_back(wave);
}

} // namespace Morvane::Template
