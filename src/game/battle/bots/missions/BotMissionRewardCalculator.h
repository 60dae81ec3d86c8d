#pragma once

#include "engine/base/Ref.h"

#include <cstdint>
#include <memory>

namespace Morvane::Template {

class SpecData_InGameCurrencyDef;
class StatCalculator;

/// A bot mission's reward in basis points of coins and magic stones (10,000 to the unit), with the slot's mission
/// coin bonus and its lucky-stone share.
class BotMissionRewardCalculator final {
public:
    static constexpr double BpScale = 10000.0;

    struct Reward {
        int64_t CoinBp = 0;
        int64_t StoneBp = 0;
    };

    BotMissionRewardCalculator(
        int slot, Engine::Ref<StatCalculator> statCalculator, std::shared_ptr<SpecData_InGameCurrencyDef> currencySpec);

    Reward Compute(int rewardIndex, int rewardAmount) const;
    /// (amount x 10,000 + 0.5), cut toward zero.
    static int64_t ToBp(double amount);

private:
    int _slot;
    Engine::Ref<StatCalculator> _statCalculator;
    std::shared_ptr<SpecData_InGameCurrencyDef> _currencySpec;
};

} // namespace Morvane::Template
