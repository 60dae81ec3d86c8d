/*
 * Holds the values that pace a bot's co-op bounty calls: a wait after the game start, a wait
 * between decisions, a chance, and the rule for choosing the group. Every value exists twice, once
 * for general play and once for a first match, and the getters hand both to the inherited Pick,
 * which chooses one. Decision code should read the getters, because a raw field bypasses that
 * choice.
 */
#pragma once

#include "engine/reflect/Reflect.h"
#include "game/battle/bots/config/BotDecisionParametersBase.h"

namespace Morvane::Template {

/// Tuning of the co-op bounty decision.
class BountySummonDecisionParameters final : public BotDecisionParametersBase {
public:
    /// Which bounty group to call: by the group's current level, or any.
    enum class BountyPickMode { HighestLevel = 0, Random = 1, LowestLevel = 2 };

    float _initialDelay = 30.0f; // seconds after the game start
    float _decisionCooldown = 10.0f; // seconds
    float _spawnChancePerTick = 1.0f;
    BountyPickMode _pickMode = BountyPickMode::LowestLevel;
    // The first-match set starts with the same defaults as the general one, so the two play alike
    // until one of them is authored differently.
    float _firstPlayInitialDelay = 30.0f;
    float _firstPlayDecisionCooldown = 10.0f;
    float _firstPlaySpawnChancePerTick = 1.0f;
    BountyPickMode _firstPlayPickMode = BountyPickMode::LowestLevel;
    FIELDS(BountySummonDecisionParameters, _initialDelay, _decisionCooldown, _spawnChancePerTick, _pickMode,
        _firstPlayInitialDelay, _firstPlayDecisionCooldown, _firstPlaySpawnChancePerTick, _firstPlayPickMode)

    std::string DisplayName() const override { return "Bounty Summon (현상금 소환)"; }
    std::string DisplaySummary() const override
    {
        return "스테이지의 현상금 적을 무리별로, 그 무리의 현재 단계로 부른다.\n처음 기다림과 대기 시간, 그리고 "
               "현상금의 "
               "재사용 시간 중 긴 쪽을 지킨다.";
    }

    float InitialDelay() const { return Pick(_initialDelay, _firstPlayInitialDelay); }
    float DecisionCooldown() const { return Pick(_decisionCooldown, _firstPlayDecisionCooldown); }
    float SpawnChancePerTick() const { return Pick(_spawnChancePerTick, _firstPlaySpawnChancePerTick); }
    BountyPickMode PickMode() const { return Pick(_pickMode, _firstPlayPickMode); }
};
// Stands after the class because it names the nested enum; a new pick mode has to be added to this
// list as well.
ENUM_NAMES(BountySummonDecisionParameters::BountyPickMode, HighestLevel, Random, LowestLevel)

} // namespace Morvane::Template
