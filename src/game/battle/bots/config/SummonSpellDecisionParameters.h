#pragma once

#include "engine/reflect/Reflect.h"
#include "game/battle/bots/config/BotDecisionParametersBase.h"
#include "game/battle/bots/config/UpgradeSummonChanceDecisionParameters.h"

#include <memory>
#include <string>

namespace Morvane::Template {

/// Tuning of the spell summon decision.
class SummonSpellDecisionParameters final : public BotDecisionParametersBase {
public:
    bool _alwaysSpendCoinWhenPossible = true;
    int _coinReserveAmount = 0;
    float _summonChancePerTick = 1.0f;
    /// Name of the summon-chance upgrade asset whose target this decision yields to; empty for none.
    std::string _suppressor;
    float _suppressionStrength = 0.7f;
    /// Summons that the coin reserve does not hold back once another player's board shows its first spell, when that
    /// comes `ReserveReleaseAfterSeconds` or more after the bot's first turn, or once `ReserveReleaseAloneAfterSeconds`
    /// have passed since that turn with no spell on another board; 0 for none.
    int _reserveReleaseSummons = 0;
    float _reserveReleaseAfterSeconds = 0.0f;
    /// 0 for never: the reserve then waits on another board's first spell.
    float _reserveReleaseAloneAfterSeconds = 0.0f;
    bool _firstPlayAlwaysSpendCoinWhenPossible = true;
    int _firstPlayCoinReserveAmount = 0;
    float _firstPlaySummonChancePerTick = 1.0f;
    std::string _firstPlaySuppressor;
    float _firstPlaySuppressionStrength = 0.7f;
    int _firstPlayReserveReleaseSummons = 0;
    float _firstPlayReserveReleaseAfterSeconds = 0.0f;
    float _firstPlayReserveReleaseAloneAfterSeconds = 0.0f;
    FIELDS(SummonSpellDecisionParameters, _alwaysSpendCoinWhenPossible, _coinReserveAmount, _summonChancePerTick,
        _suppressor, _suppressionStrength, _reserveReleaseSummons, _reserveReleaseAfterSeconds,
        _reserveReleaseAloneAfterSeconds, _firstPlayAlwaysSpendCoinWhenPossible, _firstPlayCoinReserveAmount,
        _firstPlaySummonChancePerTick, _firstPlaySuppressor, _firstPlaySuppressionStrength,
        _firstPlayReserveReleaseSummons, _firstPlayReserveReleaseAfterSeconds,
        _firstPlayReserveReleaseAloneAfterSeconds)

    std::string DisplayName() const override { return "Summon Spell (주술 소환)"; }
    std::string DisplaySummary() const override
    {
        return "굴린 등급의 무작위 주술에 코인을 쓴다.\n칸이 가득 차면 합성으로 비울 수 없을 때 낮은 주술 하나를 판다. "
               "억제 에셋이 있으면 그 목표 단계에 닿기 전까지 소환을 줄이고 코인을 모은다.";
    }

    bool AlwaysSpendCoinWhenPossible() const
    {
        return Pick(_alwaysSpendCoinWhenPossible, _firstPlayAlwaysSpendCoinWhenPossible);
    }
    int CoinReserveAmount() const { return Pick(_coinReserveAmount, _firstPlayCoinReserveAmount); }
    float SummonChancePerTick() const { return Pick(_summonChancePerTick, _firstPlaySummonChancePerTick); }
    float SuppressionStrength() const { return Pick(_suppressionStrength, _firstPlaySuppressionStrength); }
    int ReserveReleaseSummons() const { return Pick(_reserveReleaseSummons, _firstPlayReserveReleaseSummons); }
    float ReserveReleaseAfterSeconds() const
    {
        return Pick(_reserveReleaseAfterSeconds, _firstPlayReserveReleaseAfterSeconds);
    }
    float ReserveReleaseAloneAfterSeconds() const
    {
        return Pick(_reserveReleaseAloneAfterSeconds, _firstPlayReserveReleaseAloneAfterSeconds);
    }
    /// The summon-chance upgrade to yield to; null for none.
    const std::shared_ptr<UpgradeSummonChanceDecisionParameters>& Suppressor() const
    {
        return Pick(_loadedSuppressor, _loadedFirstPlaySuppressor);
    }
    void LoadReferences(const std::filesystem::path& parametersFolder) override;

private:
    std::shared_ptr<UpgradeSummonChanceDecisionParameters> _loadedSuppressor;
    std::shared_ptr<UpgradeSummonChanceDecisionParameters> _loadedFirstPlaySuppressor;
};

} // namespace Morvane::Template
