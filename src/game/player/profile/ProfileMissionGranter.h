#pragma once

#include "engine/base/Ref.h"

#include <memory>

namespace Morvane::Template {

class IRewardService;
class SpecData_UserProfile;
class UserMissionScoreModel;
class UserProfileModel;
struct UserProfileData;

/// Grants the profile items that are earned by reaching a mission's total score, each once.
class ProfileMissionGranter {
public:
    ProfileMissionGranter(std::shared_ptr<SpecData_UserProfile> specProfile, Engine::Ref<UserProfileModel> profileModel,
        Engine::Ref<UserMissionScoreModel> missionScoreModel, Engine::Ref<IRewardService> rewardService);

    /// Not a default, tied to a mission, not owned yet, and the mission's total score reached.
    bool IsGrantable(const UserProfileData& row) const;
    /// Grants every grantable row, in table order, without a toast.
    void GrantAll();

private:
    std::shared_ptr<SpecData_UserProfile> _specProfile;
    Engine::Ref<UserProfileModel> _profileModel;
    Engine::Ref<UserMissionScoreModel> _missionScoreModel;
    Engine::Ref<IRewardService> _rewardService;
};

} // namespace Morvane::Template
