/*
 * Pairs regular and first-play tuning for buying summon-chance levels, including the target level
 * and investment curve that slow the buying down. `Pick` resolves each pair inside its accessor.
 */
#pragma once

#include "engine/reflect/Reflect.h"
#include "game/battle/bots/config/BotDecisionParametersBase.h"
#include "game/battle/bots/config/UpgradeTargetSettings.h"

namespace Morvane::Template {

/// Tuning of the summon-chance upgrade decision: eager at first, calmer as its target level nears.
class UpgradeSummonChanceDecisionParameters final : public BotDecisionParametersBase {
public:
    float _decisionCooldown = 5.0f; // seconds
    float _upgradeChancePerTick = 1.0f;
    int _currencyReserveAmount = 0;
    // The default target level of 0 counts as no target, so the chance stays unscaled. With a
    // target of 5 and the default curve, level 3 gives intensity 0.5, which turns a chance of 1.0
    // into 0.5.
    UpgradeTargetSettings _targetSettings;
    float _firstPlayDecisionCooldown = 5.0f;
    float _firstPlayUpgradeChancePerTick = 1.0f;
    int _firstPlayCurrencyReserveAmount = 0;
    UpgradeTargetSettings _firstPlayTargetSettings;
    FIELDS(UpgradeSummonChanceDecisionParameters, _decisionCooldown, _upgradeChancePerTick, _currencyReserveAmount,
        _targetSettings, _firstPlayDecisionCooldown, _firstPlayUpgradeChancePerTick, _firstPlayCurrencyReserveAmount,
        _firstPlayTargetSettings)

    std::string DisplayName() const override { return "Upgrade Summon Chance (소환 확률 강화)"; }
    std::string DisplaySummary() const override
    {
        return "소환 확률 강화 단계를 산다.\n목표 단계에 가까워질수록 곡선에 따라 덜 자주 사고, 목표에 닿으면 멈춘다.";
    }

    float DecisionCooldown() const { return Pick(_decisionCooldown, _firstPlayDecisionCooldown); }
    float UpgradeChancePerTick() const { return Pick(_upgradeChancePerTick, _firstPlayUpgradeChancePerTick); }
    int CurrencyReserveAmount() const { return Pick(_currencyReserveAmount, _firstPlayCurrencyReserveAmount); }
    // Returns a reference, not a copy, so callers must not keep it beyond this object's life.
    const UpgradeTargetSettings& TargetSettings() const { return Pick(_targetSettings, _firstPlayTargetSettings); }
};

} // namespace Morvane::Template
