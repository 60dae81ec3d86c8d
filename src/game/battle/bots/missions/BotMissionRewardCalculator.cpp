/*
 * Turns a mission's reward row into amounts of coins and magic stones for one slot. Compute first
 * prices the mission's own reward by its currency, then adds the lucky-stone share on top. Missing
 * stats count as zero bonus.
 */
#include "game/battle/bots/missions/BotMissionRewardCalculator.h"

#include "engine/base/Rounding.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/core/RLog.h"
#include "game/tables/ingame/SpecData_InGameCurrencyDef.h"

#include <fmt/format.h>

namespace Morvane::Template {

BotMissionRewardCalculator::BotMissionRewardCalculator(
    int slot, Engine::Ref<StatCalculator> statCalculator, std::shared_ptr<SpecData_InGameCurrencyDef> currencySpec)
    : _slot(slot)
    , _statCalculator(std::move(statCalculator))
    , _currencySpec(std::move(currencySpec))
{
}

int64_t BotMissionRewardCalculator::ToBp(double amount)
{
    // Adding a half before the cut rounds positive amounts to the nearest point: 0.25 becomes
    // 2500.5 and is cut to 2500.
    return Engine::TruncateToInt<int64_t>(amount * BpScale + 0.5);
}

BotMissionRewardCalculator::Reward BotMissionRewardCalculator::Compute(int rewardIndex, int rewardAmount) const
{
    Reward reward;
    // An amount of zero skips the currency lookup, so a mission with no reward of its own logs no
    // error.
    if (rewardAmount > 0) {
        const auto currency
            = _currencySpec ? _currencySpec->GetByCurrencyIdx(rewardIndex) : SpecRow<InGameCurrencyDefData>();
        if (!currency) {
            RLog::LogError(
                fmt::format("[BotMission] 보상 재화 정의(CurrencyIdx {}) 누락 - 지급 실패", rewardIndex), "BotMission");
        } else if (currency->CurrencyType == ECurrencyType::MagicStone) {
            reward.StoneBp = ToBp(rewardAmount);
        } else if (currency->CurrencyType == ECurrencyType::Coin) {
            const double bonus = _statCalculator ? _statCalculator->GetMissionCoinBonusRate(_slot) : 0.0;
            // The bonus is a fraction applied before scaling: 100 coins with a bonus of 0.1 give
            // 1,100,000 points. Stones get no such bonus.
            reward.CoinBp = ToBp((1.0 + bonus) * rewardAmount);
        } else {
            RLog::LogError(fmt::format("[BotMission] 인게임 지급 불가 재화({}) - CurrencyIdx {}",
                               static_cast<int>(currency->CurrencyType), rewardIndex),
                "BotMission");
        }
    }
    // The lucky-stone stat adds a share of a stone to every mission, whatever its own reward.
    const float lucky = _statCalculator ? _statCalculator->GetRelicStat(EStatType::MissionLuckyStone, _slot)
            + _statCalculator->GetAwakeningStat(EStatType::MissionLuckyStone, _slot)
            + _statCalculator->GetCommanderSkinStat(EStatType::MissionLuckyStone, _slot)
                                        : 0.0f;
    // This adds to the stones set above, so it has to come after that assignment. A mission paying
    // 1 stone with a share of 0.25 yields 12,500 points.
    if (lucky > 0.0f)
        reward.StoneBp += ToBp(lucky);
    return reward;
}

} // namespace Morvane::Template
