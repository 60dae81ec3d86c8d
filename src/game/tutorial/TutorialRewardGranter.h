#pragma once

#include "engine/base/Ref.h"

#include <cstdint>

namespace Morvane::Template {

class IRewardService;
class TutorialStepData;
struct TutorialReward;
class UserCurrencyModel;

/// Grants a completed step's rewards by index range: in-battle coin and magic stone to the running match, out-game
/// currencies straight into the balance, anything else through the reward service without a toast.
class TutorialRewardGranter final {
public:
    static constexpr int32_t OutGameCurrencyStartIdx = 90001; // to 91000
    static constexpr int32_t InGameCurrencyStartIdx = 91001;
    static constexpr int32_t InGameCurrencyEndIdx = 91999;
    static constexpr int32_t CoinCurrencyIdx = 91001; // the other in-battle indices are magic stones
    static constexpr const char* ReasonLabel = "TutorialReward";

    TutorialRewardGranter(Engine::Ref<UserCurrencyModel> currencyModel, Engine::Ref<IRewardService> rewardService);

    void Grant(const TutorialStepData& step) const;
    /// Dropped while no match runs.
    void GrantInGameCurrency(const TutorialReward& reward) const;

private:
    Engine::Ref<UserCurrencyModel> _currencyModel;
    Engine::Ref<IRewardService> _rewardService;
};

} // namespace Morvane::Template
