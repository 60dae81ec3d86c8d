/*
 * Holds two sets of tuning values for buying hero levels, a regular one and a first-play one.
 * Callers go through the accessors, where `Pick` chooses one value of each pair; the raw fields
 * serve as the reflected data behind them.
 */
#pragma once

#include "engine/reflect/Reflect.h"
#include "game/battle/bots/config/BotDecisionParametersBase.h"

namespace Morvane::Template {

/// Tuning of the hero-level upgrade decision.
class UpgradeHeroDecisionParameters final : public BotDecisionParametersBase {
public:
    float _decisionCooldown = 8.0f; // seconds
    float _upgradeChancePerTick = 1.0f;
    // With the default of 0 nothing is held back for other purchases.
    int _currencyReserveAmount = 0;
    float _firstPlayDecisionCooldown = 8.0f;
    float _firstPlayUpgradeChancePerTick = 1.0f;
    int _firstPlayCurrencyReserveAmount = 0;
    FIELDS(UpgradeHeroDecisionParameters, _decisionCooldown, _upgradeChancePerTick, _currencyReserveAmount,
        _firstPlayDecisionCooldown, _firstPlayUpgradeChancePerTick, _firstPlayCurrencyReserveAmount)

    std::string DisplayName() const override { return "Upgrade Hero (영웅 강화)"; }
    std::string DisplaySummary() const override
    {
        return "영웅 강화 단계를 산다.\n대기 시간이 지나고 확률을 통과하면, 예비 재화를 남기고 살 수 있을 때만 산다.";
    }

    float DecisionCooldown() const { return Pick(_decisionCooldown, _firstPlayDecisionCooldown); }
    // The default of 1 leaves the pacing to the cooldown alone, in both sets.
    float UpgradeChancePerTick() const { return Pick(_upgradeChancePerTick, _firstPlayUpgradeChancePerTick); }
    int CurrencyReserveAmount() const { return Pick(_currencyReserveAmount, _firstPlayCurrencyReserveAmount); }
};

} // namespace Morvane::Template
