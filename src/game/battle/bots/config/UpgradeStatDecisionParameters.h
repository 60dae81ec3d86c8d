/*
 * Carries the regular and first-play tuning for raising the fire, water or lightning stats. Each
 * accessor hands its pair of fields to `Pick`, so a decision reads one value without knowing which
 * set is in force. The fields start out equal in both sets, so the two behave alike until one is
 * edited.
 */
#pragma once

#include "engine/reflect/Reflect.h"
#include "game/battle/bots/config/BotDecisionParametersBase.h"

namespace Morvane::Template {

/// Tuning of the element stat upgrade decision.
class UpgradeStatDecisionParameters final : public BotDecisionParametersBase {
public:
    /// Which element to raise; `All` picks an affordable one at random.
    enum class StatUpgradeMode { Fire = 0, Water = 1, Lightning = 2, All = 3 };

    StatUpgradeMode _mode = StatUpgradeMode::All;
    float _decisionCooldown = 5.0f; // seconds
    float _upgradeChancePerTick = 1.0f;
    int _currencyReserveAmount = 0;
    // Independent of `_mode`: a first play can stick to one element while the regular set spreads
    // over all three.
    StatUpgradeMode _firstPlayMode = StatUpgradeMode::All;
    float _firstPlayDecisionCooldown = 5.0f;
    float _firstPlayUpgradeChancePerTick = 1.0f;
    int _firstPlayCurrencyReserveAmount = 0;
    FIELDS(UpgradeStatDecisionParameters, _mode, _decisionCooldown, _upgradeChancePerTick, _currencyReserveAmount,
        _firstPlayMode, _firstPlayDecisionCooldown, _firstPlayUpgradeChancePerTick, _firstPlayCurrencyReserveAmount)

    std::string DisplayName() const override { return "Upgrade Stat (능력치 강화)"; }
    std::string DisplaySummary() const override
    {
        return "불, 물, 번개 주술의 능력치 강화 단계를 산다.\n전체 모드에서는 살 수 있는 원소 중 하나를 고르게 고른다.";
    }

    StatUpgradeMode Mode() const { return Pick(_mode, _firstPlayMode); }
    float DecisionCooldown() const { return Pick(_decisionCooldown, _firstPlayDecisionCooldown); }
    float UpgradeChancePerTick() const { return Pick(_upgradeChancePerTick, _firstPlayUpgradeChancePerTick); }
    int CurrencyReserveAmount() const { return Pick(_currencyReserveAmount, _firstPlayCurrencyReserveAmount); }
};
// Placed after the class because it names a nested enumeration, with the names in the order of
// their values 0 to 3.
ENUM_NAMES(UpgradeStatDecisionParameters::StatUpgradeMode, Fire, Water, Lightning, All)

} // namespace Morvane::Template
