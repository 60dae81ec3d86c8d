/*
 * Holds the values that pace a bot's PvP bounty calls and decide how strong the bot must be for a
 * given bounty. The timing and chance work as a gate, while the damage values describe how
 * measured damage is compared with what a bounty demands. Each value has a first-match twin, and
 * the getters let the inherited Pick choose between the two, so callers never need to know which
 * kind of match is running.
 */
#pragma once

#include "engine/reflect/Reflect.h"
#include "game/battle/bots/config/BotDecisionParametersBase.h"

namespace Morvane::Template {

/// Tuning of the PvP bounty decision.
class BountySummonPvPDecisionParameters final : public BotDecisionParametersBase {
public:
    float _initialDelay = 30.0f; // seconds after the game start
    float _decisionCooldown = 10.0f; // seconds
    float _spawnChancePerTick = 1.0f;
    /// The measured damage rate must reach this multiple of a bounty's required rate.
    float _dpsSafetyFactor = 1.5f;
    float _dpsSampleMinSeconds = 10.0f;
    float _firstPlayInitialDelay = 30.0f;
    float _firstPlayDecisionCooldown = 10.0f;
    float _firstPlaySpawnChancePerTick = 1.0f;
    // Stricter than the general 1.5: a bounty that requires 100 damage per second needs a measured
    // 150 in general play, but 200 in a first match.
    float _firstPlayDpsSafetyFactor = 2.0f;
    float _firstPlayDpsSampleMinSeconds = 10.0f;
    FIELDS(BountySummonPvPDecisionParameters, _initialDelay, _decisionCooldown, _spawnChancePerTick, _dpsSafetyFactor,
        _dpsSampleMinSeconds, _firstPlayInitialDelay, _firstPlayDecisionCooldown, _firstPlaySpawnChancePerTick,
        _firstPlayDpsSafetyFactor, _firstPlayDpsSampleMinSeconds)

    std::string DisplayName() const override { return "Bounty Summon PvP (PvP 현상금 소환)"; }
    std::string DisplaySummary() const override
    {
        return "자기 라인에 PvP 현상금을 부른다.\n잰 초당 피해로 제한 시간 안에 잡을 수 있는 가장 어려운 현상금을 "
               "고르고, "
               "없으면 가장 쉬운 것을 고른다.";
    }

    float InitialDelay() const { return Pick(_initialDelay, _firstPlayInitialDelay); }
    float DecisionCooldown() const { return Pick(_decisionCooldown, _firstPlayDecisionCooldown); }
    float SpawnChancePerTick() const { return Pick(_spawnChancePerTick, _firstPlaySpawnChancePerTick); }
    float DpsSafetyFactor() const { return Pick(_dpsSafetyFactor, _firstPlayDpsSafetyFactor); }
    float DpsSampleMinSeconds() const { return Pick(_dpsSampleMinSeconds, _firstPlayDpsSampleMinSeconds); }
};

} // namespace Morvane::Template
