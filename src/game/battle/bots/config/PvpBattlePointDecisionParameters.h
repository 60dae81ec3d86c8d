#pragma once

#include "engine/reflect/Reflect.h"
#include "game/battle/bots/config/BotDecisionParametersBase.h"

#include <vector>

namespace Morvane::Template {

/// How a PvP bot picks the lane of a debuff.
enum class PvpBattlePointTargetPolicy { Random = 0, TopThreat = 1, Finisher = 2 };
ENUM_NAMES(PvpBattlePointTargetPolicy, Random, TopThreat, Finisher)

/// Tuning of the PvP battle-point decision.
class PvpBattlePointDecisionParameters final : public BotDecisionParametersBase {
public:
    float _initialDelay = 60.0f; // seconds after the game start
    float _decisionCooldown = 15.0f; // seconds
    float _useChancePerTick = 0.7f;
    /// Per action: enemy HP up, extra enemy, hero randomise, lane stun.
    std::vector<float> _actionWeights { 1.0f, 1.0f, 1.0f, 1.0f };
    PvpBattlePointTargetPolicy _targetPolicy = PvpBattlePointTargetPolicy::Random;
    /// Below this intelligence percent debuff targets are uniform whatever the policy.
    int _smartTargetIntelligence = 60;
    /// The own threat level from which the lane stun is worth its points.
    float _stunThreatLevel = 0.3f;
    float _firstPlayInitialDelay = 60.0f;
    float _firstPlayDecisionCooldown = 15.0f;
    float _firstPlayUseChancePerTick = 0.7f;
    std::vector<float> _firstPlayActionWeights { 1.0f, 1.0f, 1.0f, 1.0f };
    PvpBattlePointTargetPolicy _firstPlayTargetPolicy = PvpBattlePointTargetPolicy::Random;
    int _firstPlaySmartTargetIntelligence = 60;
    float _firstPlayStunThreatLevel = 0.3f;
    FIELDS(PvpBattlePointDecisionParameters, _initialDelay, _decisionCooldown, _useChancePerTick, _actionWeights,
        _targetPolicy, _smartTargetIntelligence, _stunThreatLevel, _firstPlayInitialDelay, _firstPlayDecisionCooldown,
        _firstPlayUseChancePerTick, _firstPlayActionWeights, _firstPlayTargetPolicy, _firstPlaySmartTargetIntelligence,
        _firstPlayStunThreatLevel)

    std::string DisplayName() const override { return "PvP Battle Point (배틀 포인트 버프/디버프)"; }
    std::string DisplaySummary() const override
    {
        return "배틀 포인트로 가중치에 따라 행동을 고른다.\n디버프는 다른 라인에, 라인 기절은 위협이 높을 때 자기 "
               "라인에 "
               "쓴다. 지능이 높으면 정책에 따라 가장 건강한 라인이나 가장 약한 라인을 노린다.";
    }

    float InitialDelay() const { return Pick(_initialDelay, _firstPlayInitialDelay); }
    float DecisionCooldown() const { return Pick(_decisionCooldown, _firstPlayDecisionCooldown); }
    float UseChancePerTick() const { return Pick(_useChancePerTick, _firstPlayUseChancePerTick); }
    PvpBattlePointTargetPolicy TargetPolicy() const { return Pick(_targetPolicy, _firstPlayTargetPolicy); }
    int SmartTargetIntelligence() const { return Pick(_smartTargetIntelligence, _firstPlaySmartTargetIntelligence); }
    float StunThreatLevel() const { return Pick(_stunThreatLevel, _firstPlayStunThreatLevel); }
    /// 0 for a negative or missing action and for a weight of 0 or less.
    float GetActionWeight(int action) const
    {
        const std::vector<float>& weights = Pick(_actionWeights, _firstPlayActionWeights);
        if (action < 0 || static_cast<size_t>(action) >= weights.size() || weights[size_t(action)] <= 0)
            return 0.0f;
        return weights[size_t(action)];
    }
};

} // namespace Morvane::Template
