#pragma once

#include "engine/reflect/Reflect.h"
#include "game/battle/bots/config/BotDecisionParametersBase.h"

namespace Morvane::Template {

/// Tuning of the spell summon decision.
class SummonSpellDecisionParameters final : public BotDecisionParametersBase {
public:
    bool _alwaysSpendCoinWhenPossible = true;
    int _coinReserveAmount = 0;
    float _summonChancePerTick = 1.0f;
    float _suppressionStrength = 0.7f;
    bool _firstPlayAlwaysSpendCoinWhenPossible = true;
    int _firstPlayCoinReserveAmount = 0;
    float _firstPlaySummonChancePerTick = 1.0f;
    float _firstPlaySuppressionStrength = 0.7f;
    FIELDS(SummonSpellDecisionParameters, _alwaysSpendCoinWhenPossible, _coinReserveAmount, _summonChancePerTick,
        _suppressionStrength, _firstPlayAlwaysSpendCoinWhenPossible, _firstPlayCoinReserveAmount,
        _firstPlaySummonChancePerTick, _firstPlaySuppressionStrength)

    std::string DisplayName() const override { return "Summon Spell (주술 소환)"; }
    std::string DisplaySummary() const override
    {
        return "Spends coin on a random spell of a rolled grade.\nOn a full board sells one low spell unless a merge "
               "can free space.";
    }

    bool AlwaysSpendCoinWhenPossible() const
    {
        return Pick(_alwaysSpendCoinWhenPossible, _firstPlayAlwaysSpendCoinWhenPossible);
    }
    int CoinReserveAmount() const { return Pick(_coinReserveAmount, _firstPlayCoinReserveAmount); }
    float SummonChancePerTick() const { return Pick(_summonChancePerTick, _firstPlaySummonChancePerTick); }
    float SuppressionStrength() const { return Pick(_suppressionStrength, _firstPlaySuppressionStrength); }
};

} // namespace Morvane::Template
