#pragma once

#include "engine/base/Ref.h"
#include "game/services/IRewardService.h"

#include <memory>
#include <vector>

namespace Morvane::Template {

class DifficultyRewardBoxSetting;
class SpecData_DifficultyRewardBox;
class UserLobbyRewardModel;

/// Caps the difficulty reward boxes a player obtains from battles per day. Without a setting it lets everything
/// through. Rewards that are no box pass untouched.
class DifficultyRewardBoxLimiter final {
public:
    DifficultyRewardBoxLimiter(std::shared_ptr<SpecData_DifficultyRewardBox> specDifficultyRewardBox,
        Engine::Ref<UserLobbyRewardModel> lobbyRewardModel, Engine::Ref<DifficultyRewardBoxSetting> setting);

    bool IsBoxCurrency(int rewardIndex) const;
    /// The boxes still allowed today, never below 0. Only meaningful with a setting.
    int GetRemainingToday() const;
    bool IsLimitReached(int rewardIndex) const;
    /// Lowers or removes the box entries of a reward about to be granted so that they fit today's remainder, in
    /// the list's order, and counts what it lets through as obtained today.
    void Accumulate(RewardList* rewards);

private:
    std::shared_ptr<SpecData_DifficultyRewardBox> _specDifficultyRewardBox;
    Engine::Ref<UserLobbyRewardModel> _lobbyRewardModel;
    Engine::Ref<DifficultyRewardBoxSetting> _setting;
    std::vector<int> _boxRewardKeyBuffer;
};

} // namespace Morvane::Template
