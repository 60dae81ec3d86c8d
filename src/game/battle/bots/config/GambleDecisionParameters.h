/*
 * Holds the values for a bot's in-battle gambling: how long it waits between decisions, how likely
 * it is to act, which slot it prefers and how much currency it keeps back. Each value has a
 * first-match twin, and the getters return whichever the inherited Pick chooses. Nothing is
 * validated here, so values are returned as authored.
 */
#pragma once

#include "engine/reflect/Reflect.h"
#include "game/battle/bots/config/BotDecisionParametersBase.h"

namespace Morvane::Template {

/// Tuning of the in-battle gamble decision.
class GambleDecisionParameters final : public BotDecisionParametersBase {
public:
    /// How the gamble slot is chosen among the affordable ones.
    enum class SlotPickPolicy { ByWeight = 0, CheapestFirst = 1, ExpensiveFirst = 2, Random = 3 };

    float _decisionCooldown = 3.0f; // seconds
    float _gambleChancePerTick = 0.5f;
    // The weights that `ByWeight` needs are not among these fields, so the decision has to get
    // them from elsewhere.
    SlotPickPolicy _pickPolicy = SlotPickPolicy::ByWeight;
    // Zero keeps nothing back, so by default the bot may gamble its last currency.
    int _currencyReserveAmount = 0;
    float _firstPlayDecisionCooldown = 3.0f;
    float _firstPlayGambleChancePerTick = 0.5f;
    SlotPickPolicy _firstPlayPickPolicy = SlotPickPolicy::ByWeight;
    int _firstPlayCurrencyReserveAmount = 0;
    FIELDS(GambleDecisionParameters, _decisionCooldown, _gambleChancePerTick, _pickPolicy, _currencyReserveAmount,
        _firstPlayDecisionCooldown, _firstPlayGambleChancePerTick, _firstPlayPickPolicy,
        _firstPlayCurrencyReserveAmount)

    std::string DisplayName() const override { return "Gamble (도박)"; }
    std::string DisplaySummary() const override
    {
        return "살 수 있는 도박 칸을 골라 값을 치르고 굴린다.\n이기면 그 등급의 주술을 소환하고, 지면 값이 빠지거나 "
               "환급된다.";
    }

    float DecisionCooldown() const { return Pick(_decisionCooldown, _firstPlayDecisionCooldown); }
    float GambleChancePerTick() const { return Pick(_gambleChancePerTick, _firstPlayGambleChancePerTick); }
    SlotPickPolicy PickPolicy() const { return Pick(_pickPolicy, _firstPlayPickPolicy); }
    int CurrencyReserveAmount() const { return Pick(_currencyReserveAmount, _firstPlayCurrencyReserveAmount); }
};
// Follows the class since it names the nested enum; keep it in step with the policies.
ENUM_NAMES(GambleDecisionParameters::SlotPickPolicy, ByWeight, CheapestFirst, ExpensiveFirst, Random)

} // namespace Morvane::Template
