#pragma once

#include "game/ui/toolkit/reddot/RedDotData_Base.h"
#include "game/ui/toolkit/wavereward/WaveRewardClaimPolicy.h"

namespace Morvane::Template {

class UserInGameRecordModel;
class UserLobbyRewardModel;
class UserStageRecordModel;

/// Lit while any difficulty has a lobby wave reward that can be claimed now.
class RedDotData_WaveReward : public RedDotData_Base {
public:
    FIELDS(RedDotData_WaveReward)

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;
    bool IsHit() override;
    /// The answer once the policy is bound and ready.
    virtual bool IsClaimable(const WaveRewardClaimPolicy& policy) const { return policy.HasAnyClaimableReward(); }

private:
    void HandleLastClaimedIndexChanged(const EDifficultyLevel& difficulty, const int& slotIndex);
    void HandleRecordChanged();
    void HandleHighestStageChanged(const int& stage);

    WaveRewardClaimPolicy _claimPolicy;
    Engine::Ref<UserLobbyRewardModel> _userLobbyRewardModel;
    Engine::Ref<UserStageRecordModel> _userStageRecordModel;
    Engine::Ref<UserInGameRecordModel> _userInGameRecordModel;
};

/// Lit while one difficulty has a lobby wave reward that can be claimed now.
class RedDotData_WaveRewardDifficulty final : public RedDotData_WaveReward {
public:
    FIELDS(RedDotData_WaveRewardDifficulty, _difficulty)

protected:
    bool IsClaimable(const WaveRewardClaimPolicy& policy) const override
    {
        return policy.HasClaimableReward(_difficulty);
    }

private:
    EDifficultyLevel _difficulty = EDifficultyLevel::Normal;
};

} // namespace Morvane::Template
