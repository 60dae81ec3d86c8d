#pragma once

#include "game/player/pass/UserPassRewardClaimSet.h"

namespace Morvane::Template {

struct UserDungeonRetakePassData {
    int64_t _scoreBaseline = 0; // the retake dungeon's cleared stage when the cycle began
    int _premiumCountBaseline = 0; // premium purchases when the cycle began
    std::vector<UserPassRewardClaimSet> _claimedRewards;
    FIELDS(UserDungeonRetakePassData, _scoreBaseline, _premiumCountBaseline, _claimedRewards)
};

/// The dungeon retake pass, scored by the stage reached in the retake dungeon above the cycle's baseline.
class UserDungeonRetakePassModel final : public UserPassModel<UserDungeonRetakePassData> {
public:
    explicit UserDungeonRetakePassModel(Engine::Ref<ISaveService> saveService)
        : UserPassModel(std::move(saveService))
    {
    }

    int64_t ScoreBaseline() const noexcept { return _data._scoreBaseline; }
    int PremiumCountBaseline() const noexcept { return _data._premiumCountBaseline; }
    void ResetPass(int64_t scoreBaseline, int premiumCountBaseline)
    {
        _data._claimedRewards.clear();
        _data._scoreBaseline = scoreBaseline;
        _data._premiumCountBaseline = premiumCountBaseline;
        Changed();
    }
};

} // namespace Morvane::Template
