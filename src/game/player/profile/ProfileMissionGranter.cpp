/*
 * Compares mission totals with the targets in the profile table and hands each earned item to the
 * reward service. GrantAll can be called repeatedly, because IsGrantable is asked for each row
 * right before its grant and refuses items already owned.
 */
#include "game/player/profile/ProfileMissionGranter.h"

#include "game/player/mission/UserMissionScoreModel.h"
#include "game/player/profile/UserProfileModel.h"
#include "game/services/IRewardService.h"
#include "game/tables/profile/SpecData_UserProfile.h"

#include <fmt/format.h>

namespace Morvane::Template {

ProfileMissionGranter::ProfileMissionGranter(std::shared_ptr<SpecData_UserProfile> specProfile,
    Engine::Ref<UserProfileModel> profileModel, Engine::Ref<UserMissionScoreModel> missionScoreModel,
    Engine::Ref<IRewardService> rewardService)
    : _specProfile(std::move(specProfile))
    , _profileModel(std::move(profileModel))
    , _missionScoreModel(std::move(missionScoreModel))
    , _rewardService(std::move(rewardService))
{
}

bool ProfileMissionGranter::IsGrantable(const UserProfileData& row) const
{
    if (row.IsDefault || row.MissionIdx < 1 || _profileModel->GetCount(row.ProfileIndex) >= 1)
        return false;
    // Reaching the target is enough: with a TargetValue of 100, a total of 100 grants and 99 does
    // not.
    return _missionScoreModel->GetMissionTotalScore(row.MissionIdx) >= row.TargetValue;
}

void ProfileMissionGranter::GrantAll()
{
    if (!_specProfile)
        return;
    // The rows as they stand now: an override replacing the table meanwhile leaves this list alive.
    const auto rows = _specProfile->datas;
    for (const UserProfileData& row : rows) {
        if (!IsGrantable(row))
            continue;
        // Rewards another caller left in the service would otherwise be granted along with this
        // item.
        _rewardService->Clear();
        _rewardService->AddReward(row.ProfileIndex, 1);
        _rewardService->SaveAndShow(fmt::format("ProfileMissionClear_{}", row.MissionIdx), false, __FILE__);
        // Leaves nothing of this item behind for the next user of the service.
        _rewardService->Clear();
    }
}

} // namespace Morvane::Template
