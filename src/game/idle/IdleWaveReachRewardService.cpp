/*
 * Works out which wave-reach rewards a player may claim and pays them out, singly or together. The
 * season model supplies progress and claimed rows, and the table supplies wave thresholds and
 * rewards. GetState combines the two, and both claim methods rely on it before queuing anything.
 * GrantAndRecord then finishes either kind of claim.
 */
#include "game/idle/IdleWaveReachRewardService.h"

#include "game/player/UserDataManager.h"
#include "game/player/idle/UserIdleSeasonModel.h"
#include "game/services/IRewardService.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/idle/SpecData_IdleWaveReachReward.h"

#include <algorithm>

namespace Morvane::Template {

IdleWaveReachRewardService::IdleWaveReachRewardService(Engine::Ref<UserDataManager> userDataManager,
    std::shared_ptr<SpecDataManager> tables, Engine::Ref<IRewardService> rewardService)
    : _userDataManager(std::move(userDataManager))
    , _tables(std::move(tables))
    , _rewardService(std::move(rewardService))
{
}

IdleEventPair IdleWaveReachRewardService::OnProgressChanged()
{
    UserIdleSeasonModel& model = *_userDataManager->UserIdleSeasonModel();
    return IdleEventPair(model.OnWaveReachClaimChanged, model.OnPatrolChanged);
}

const std::vector<SpecRow<IdleWaveReachRewardData>>& IdleWaveReachRewardService::GetSortedDatas()
{
    // Loaded once: later calls return the same vector, so references to it stay valid for the
    // service's lifetime.
    if (!_sorted)
        _sorted = _tables->GetSpecData<SpecData_IdleWaveReachReward>()->GetSortedDatas();
    return *_sorted;
}

int IdleWaveReachRewardService::GetClearedWave() const
{
    // The best wave is the next one to play, so 8 means 7 cleared; the clamp turns a best wave of
    // 0 into 0 rather than -1.
    return std::max(0, _userDataManager->UserIdleSeasonModel()->GetPatrolBestWave() - 1);
}

EIdleWaveReachRewardState IdleWaveReachRewardService::GetState(const IdleWaveReachRewardData& row) const
{
    // Checked first, because a claimed row usually still passes the wave test below and would
    // otherwise read as claimable.
    if (_userDataManager->UserIdleSeasonModel()->IsWaveReachRewardClaimed(row.Idx))
        return EIdleWaveReachRewardState::Claimed;
    return GetClearedWave() >= row.Wave ? EIdleWaveReachRewardState::Claimable : EIdleWaveReachRewardState::Locked;
}

bool IdleWaveReachRewardService::HasClaimable()
{
    return std::ranges::any_of(GetSortedDatas(), [&](const SpecRow<IdleWaveReachRewardData>& row) {
        return GetState(*row) == EIdleWaveReachRewardState::Claimable;
    });
}

bool IdleWaveReachRewardService::TryClaim(const IdleWaveReachRewardData& row)
{
    if (GetState(row) != EIdleWaveReachRewardState::Claimable)
        return false;
    _claimBuffer.clear();
    // Drops rewards still queued in the service, so that only this claim's row is paid.
    _rewardService->Clear();
    _rewardService->AddReward(row.RewardIdx, row.RewardAmount);
    _claimBuffer.push_back(row.Idx);
    GrantAndRecord();
    return true;
}

int IdleWaveReachRewardService::ClaimAll()
{
    _claimBuffer.clear();
    _rewardService->Clear();
    for (const SpecRow<IdleWaveReachRewardData>& row : GetSortedDatas()) {
        if (GetState(*row) != EIdleWaveReachRewardState::Claimable)
            continue;
        _rewardService->AddReward(row->RewardIdx, row->RewardAmount);
        _claimBuffer.push_back(row->Idx);
    }
    // Without this, an empty claim would still reach SaveAndShow.
    if (_claimBuffer.empty())
        return 0;
    GrantAndRecord();
    // Read after the grant, so GrantAndRecord must leave the buffer filled.
    return static_cast<int>(_claimBuffer.size());
}

void IdleWaveReachRewardService::GrantAndRecord()
{
    // If this throws, the rows below are not marked and remain claimable.
    _rewardService->SaveAndShow(REWARD_REASON, true, __FILE__);
    _userDataManager->UserIdleSeasonModel()->ClaimWaveReachRewards(_claimBuffer);
}

} // namespace Morvane::Template
