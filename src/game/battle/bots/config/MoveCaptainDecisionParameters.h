/*
 * Holds the values for the captain's movement in its two modes. The restraint switch selects the
 * mode: restrained movement is limited by values such as dwell time, moves per wave, gain and
 * distance, and unrestrained movement follows a strategy with plain cooldowns. Values of both
 * modes are always present, so an edit to one mode's values may show no effect while the other is
 * active. Each getter lets the inherited Pick choose between the general value and its first-match
 * twin.
 */
#pragma once

#include "engine/reflect/Reflect.h"
#include "game/battle/bots/config/BotDecisionParametersBase.h"

namespace Morvane::Template {

/// Tuning of the captain's moves: restrained (a home cell, event sorties and returns) or chasing a strategy's
/// target with plain cooldowns.
class MoveCaptainDecisionParameters final : public BotDecisionParametersBase {
public:
    /// Where an unrestrained captain goes; with restraint only `Stay` has an effect.
    enum class CaptainStrategy {
        EnemyDensest = 0,
        FrontMostEnemy = 1,
        BoardCenter = 2,
        Stay = 3,
        AttackRangeMax = 4,
        // Not a target of its own but an order of targets, which the summary below gives as
        // enemies near the goal, then bosses or bounties, then the densest spot.
        Priority = 5
    };

    float _moveCooldown = 3.0f; // seconds
    // A quarter of the normal cooldown, so up to four urgent moves fit in the time of one normal
    // wait.
    float _urgentMoveCooldown = 0.75f; // seconds
    int _densestMinEnemyCount = 3;
    CaptainStrategy _strategy = CaptainStrategy::Priority;
    /// Path progress 0..1 from which the front-most enemy is near the goal.
    float _nearGoalProgressThreshold = 0.6f;
    // On by default, which means the default `Priority` strategy changes nothing until this is
    // switched off; only `Stay` counts in both modes.
    bool _useMoveRestraint = true;
    float _dwellSeconds = 12.0f;
    int _movesPerWave = 1;
    // An absolute amount, not a ratio: with 1.0 a new cell must cover at least one cell size more
    // of the path, however much the current cell covers.
    float _minAbsoluteGain = 1.0f; // cell sizes of covered path
    int _minCellDistance = 2;
    bool _stayIfInRange = true;
    float _outOfRangeGraceSeconds = 3.0f;
    float _firstPlayMoveCooldown = 3.0f;
    float _firstPlayUrgentMoveCooldown = 0.75f;
    int _firstPlayDensestMinEnemyCount = 3;
    CaptainStrategy _firstPlayStrategy = CaptainStrategy::Priority;
    float _firstPlayNearGoalProgressThreshold = 0.6f;
    // Has its own value, so a first match can run in the other mode than general play; its
    // strategy and limits then have to be set to suit that mode.
    bool _firstPlayUseMoveRestraint = true;
    float _firstPlayDwellSeconds = 12.0f;
    int _firstPlayMovesPerWave = 1;
    float _firstPlayMinAbsoluteGain = 1.0f;
    int _firstPlayMinCellDistance = 2;
    bool _firstPlayStayIfInRange = true;
    float _firstPlayOutOfRangeGraceSeconds = 3.0f;
    FIELDS(MoveCaptainDecisionParameters, _moveCooldown, _urgentMoveCooldown, _densestMinEnemyCount, _strategy,
        _nearGoalProgressThreshold, _useMoveRestraint, _dwellSeconds, _movesPerWave, _minAbsoluteGain, _minCellDistance,
        _stayIfInRange, _outOfRangeGraceSeconds, _firstPlayMoveCooldown, _firstPlayUrgentMoveCooldown,
        _firstPlayDensestMinEnemyCount, _firstPlayStrategy, _firstPlayNearGoalProgressThreshold,
        _firstPlayUseMoveRestraint, _firstPlayDwellSeconds, _firstPlayMovesPerWave, _firstPlayMinAbsoluteGain,
        _firstPlayMinCellDistance, _firstPlayStayIfInRange, _firstPlayOutOfRangeGraceSeconds)

    std::string DisplayName() const override { return "Move Captain (지휘관 이동)"; }
    std::string DisplaySummary() const override
    {
        return "적의 위치에 따라 지휘관을 옮긴다.\n기본 우선 전략은 골에 가까운 적, 보스나 현상금 적, 그다음 적이 가장 "
               "많은 곳 순으로 노린다.";
    }

    float MoveCooldown() const { return Pick(_moveCooldown, _firstPlayMoveCooldown); }
    float UrgentMoveCooldown() const { return Pick(_urgentMoveCooldown, _firstPlayUrgentMoveCooldown); }
    int DensestMinEnemyCount() const { return Pick(_densestMinEnemyCount, _firstPlayDensestMinEnemyCount); }
    CaptainStrategy Strategy() const { return Pick(_strategy, _firstPlayStrategy); }
    // With 0.6, an enemy at 0.65 of its path counts as near the goal and one at 0.5 does not. A
    // threshold above 1 would let no enemy count.
    float NearGoalProgressThreshold() const
    {
        return Pick(_nearGoalProgressThreshold, _firstPlayNearGoalProgressThreshold);
    }
    bool UseMoveRestraint() const { return Pick(_useMoveRestraint, _firstPlayUseMoveRestraint); }
    float DwellSeconds() const { return Pick(_dwellSeconds, _firstPlayDwellSeconds); }
    int MovesPerWave() const { return Pick(_movesPerWave, _firstPlayMovesPerWave); }
    float MinAbsoluteGain() const { return Pick(_minAbsoluteGain, _firstPlayMinAbsoluteGain); }
    int MinCellDistance() const { return Pick(_minCellDistance, _firstPlayMinCellDistance); }
    bool StayIfInRange() const { return Pick(_stayIfInRange, _firstPlayStayIfInRange); }
    float OutOfRangeGraceSeconds() const { return Pick(_outOfRangeGraceSeconds, _firstPlayOutOfRangeGraceSeconds); }
};
// Placed after the class because it names the nested enum; a new strategy needs an entry here too.
ENUM_NAMES(MoveCaptainDecisionParameters::CaptainStrategy, EnemyDensest, FrontMostEnemy, BoardCenter, Stay,
    AttackRangeMax, Priority)

} // namespace Morvane::Template
