#pragma once

#include "engine/base/DateTime.h"
#include "game/player/pass/UserPassRewardClaimSet.h"

namespace Morvane::Template {

struct UserMagicPassData {
    int64_t _endDateTicksUtc = 0; // 0: no period started
    int64_t _scoreBaseline = 0; // the point balance when the period began
    int _premiumCountBaseline = 0; // premium purchases when the period began
    std::vector<UserPassRewardClaimSet> _claimedRewards;
    FIELDS(UserMagicPassData, _endDateTicksUtc, _scoreBaseline, _premiumCountBaseline, _claimedRewards)
};

/// The 30-day magic pass, scored by its point currency above the balance the period began with.
class UserMagicPassModel final : public UserPassModel<UserMagicPassData> {
public:
    explicit UserMagicPassModel(Engine::Ref<ISaveService> saveService)
        : UserPassModel(std::move(saveService))
    {
    }

    bool HasEndDate() const noexcept { return _data._endDateTicksUtc > 0; }
    Engine::DateTime EndDate() const { return Engine::DateTime::FromUtcTicks(_data._endDateTicksUtc); }
    /// Stored as its UTC instant.
    void SetEndDate(const Engine::DateTime& endDate);
    int64_t ScoreBaseline() const noexcept { return _data._scoreBaseline; }
    int PremiumCountBaseline() const noexcept { return _data._premiumCountBaseline; }
    /// For a balance fallen below the baseline, so that the score is never negative.
    void RepairScoreBaseline(int64_t currencyBalance);
    void ResetPass(int64_t scoreBaseline, int premiumCountBaseline, const Engine::DateTime& newEndDate);
};

} // namespace Morvane::Template
