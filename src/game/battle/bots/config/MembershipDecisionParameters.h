/*
 * Holds the values for a VIP bot's speed boost: the chance of being VIP, the delay before the
 * boost and the speed to set. The getters choose between general and first-match values through
 * the inherited Pick.
 */
#pragma once

#include "engine/reflect/Reflect.h"
#include "game/battle/bots/config/BotDecisionParametersBase.h"

namespace Morvane::Template {

/// Tuning of the VIP bot's speed boost.
class MembershipDecisionParameters final : public BotDecisionParametersBase {
public:
    float _delaySeconds = 10.0f;
    /// Chance, rolled once at the match start, that the bot is VIP.
    float _probability = 0.5f;
    float _boostSpeed = 1.7f;
    float _firstPlayDelaySeconds = 10.0f;
    float _firstPlayProbability = 0.5f;
    float _firstPlayBoostSpeed = 1.7f;
    FIELDS(MembershipDecisionParameters, _delaySeconds, _probability, _boostSpeed, _firstPlayDelaySeconds,
        _firstPlayProbability, _firstPlayBoostSpeed)

    std::string DisplayName() const override { return "Membership (VIP 멤버십)"; }
    std::string DisplaySummary() const override
    {
        return "VIP 봇은 시작하고 얼마 뒤 한 번, 아무도 올리지 않았으면 게임 속도를 올린다.\nVIP 여부는 시작할 때 "
               "확률로 정한다.";
    }

    float DelaySeconds() const { return Pick(_delaySeconds, _firstPlayDelaySeconds); }
    // Since the roll happens once at the match start, a value changed later does not alter a bot
    // that has already been rolled.
    float Probability() const { return Pick(_probability, _firstPlayProbability); }
    float BoostSpeed() const { return Pick(_boostSpeed, _firstPlayBoostSpeed); }
};

} // namespace Morvane::Template
