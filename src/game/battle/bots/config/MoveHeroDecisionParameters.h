#pragma once

#include "engine/reflect/Reflect.h"
#include "game/battle/bots/config/BotDecisionParametersBase.h"

namespace Morvane::Template {

/// Tuning of the moves of heroes already on the board: restrained (short plan windows, a per-wave budget, dwell
/// times and a clear coverage gain) or a plain distance rule toward or away from an anchor.
class MoveHeroDecisionParameters final : public BotDecisionParametersBase {
public:
    /// The unrestrained rule; with restraint only `Stay` has an effect.
    enum class HeroStrategy { Stay = 0, HoldFrontLine = 1, KeepDistance = 2, RangeBased = 3, EnemyDensest = 4 };

    HeroStrategy _strategy = HeroStrategy::RangeBased;
    float _minImprovementRatio = 0.25f;
    float _perHeroMoveCooldown = 5.0f; // seconds
    /// Unrestrained: chance per evaluation; restrained: 0 or less switches hero moves off.
    float _moveChancePerTick = 0.3f;
    int _minWaveToStartMove = 3;
    /// Heroes with at least this table attack range keep their distance (`RangeBased`).
    float _rangeThreshold = 2.5f;
    bool _useMoveRestraint = true;
    float _planWindowSeconds = 6.0f;
    int _movesPerWave = 4;
    float _dwellSeconds = 20.0f;
    float _minAbsoluteGain = 1.0f; // cell sizes of covered path
    int _minCellDistance = 2;
    bool _stayIfInRange = true;
    HeroStrategy _firstPlayStrategy = HeroStrategy::RangeBased;
    float _firstPlayMinImprovementRatio = 0.25f;
    float _firstPlayPerHeroMoveCooldown = 5.0f;
    float _firstPlayMoveChancePerTick = 0.3f;
    int _firstPlayMinWaveToStartMove = 3;
    float _firstPlayRangeThreshold = 2.5f;
    bool _firstPlayUseMoveRestraint = true;
    float _firstPlayPlanWindowSeconds = 6.0f;
    int _firstPlayMovesPerWave = 4;
    float _firstPlayDwellSeconds = 20.0f;
    float _firstPlayMinAbsoluteGain = 1.0f;
    int _firstPlayMinCellDistance = 2;
    bool _firstPlayStayIfInRange = true;
    FIELDS(MoveHeroDecisionParameters, _strategy, _minImprovementRatio, _perHeroMoveCooldown, _moveChancePerTick,
        _minWaveToStartMove, _rangeThreshold, _useMoveRestraint, _planWindowSeconds, _movesPerWave, _dwellSeconds,
        _minAbsoluteGain, _minCellDistance, _stayIfInRange, _firstPlayStrategy, _firstPlayMinImprovementRatio,
        _firstPlayPerHeroMoveCooldown, _firstPlayMoveChancePerTick, _firstPlayMinWaveToStartMove,
        _firstPlayRangeThreshold, _firstPlayUseMoveRestraint, _firstPlayPlanWindowSeconds, _firstPlayMovesPerWave,
        _firstPlayDwellSeconds, _firstPlayMinAbsoluteGain, _firstPlayMinCellDistance, _firstPlayStayIfInRange)

    std::string DisplayName() const override { return "Move Hero (영웅 재배치)"; }
    std::string DisplaySummary() const override
    {
        return "이미 놓인 영웅을 뚜렷하게 나아질 때만 옮긴다.\n보통 봇에는 제자리(Stay)를 권한다.";
    }

    HeroStrategy Strategy() const { return Pick(_strategy, _firstPlayStrategy); }
    float MinImprovementRatio() const { return Pick(_minImprovementRatio, _firstPlayMinImprovementRatio); }
    float PerHeroMoveCooldown() const { return Pick(_perHeroMoveCooldown, _firstPlayPerHeroMoveCooldown); }
    float MoveChancePerTick() const { return Pick(_moveChancePerTick, _firstPlayMoveChancePerTick); }
    int MinWaveToStartMove() const { return Pick(_minWaveToStartMove, _firstPlayMinWaveToStartMove); }
    float RangeThreshold() const { return Pick(_rangeThreshold, _firstPlayRangeThreshold); }
    bool UseMoveRestraint() const { return Pick(_useMoveRestraint, _firstPlayUseMoveRestraint); }
    float PlanWindowSeconds() const { return Pick(_planWindowSeconds, _firstPlayPlanWindowSeconds); }
    int MovesPerWave() const { return Pick(_movesPerWave, _firstPlayMovesPerWave); }
    float DwellSeconds() const { return Pick(_dwellSeconds, _firstPlayDwellSeconds); }
    float MinAbsoluteGain() const { return Pick(_minAbsoluteGain, _firstPlayMinAbsoluteGain); }
    int MinCellDistance() const { return Pick(_minCellDistance, _firstPlayMinCellDistance); }
    bool StayIfInRange() const { return Pick(_stayIfInRange, _firstPlayStayIfInRange); }
};
ENUM_NAMES(MoveHeroDecisionParameters::HeroStrategy, Stay, HoldFrontLine, KeepDistance, RangeBased, EnemyDensest)

} // namespace Morvane::Template
