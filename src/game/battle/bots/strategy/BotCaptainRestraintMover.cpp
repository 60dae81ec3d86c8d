/*
 * Works in two steps: `CanExecute` plans a cell and a reason, and `Execute` carries that plan out
 * and reports the result to the move governor. Planning tries events first (`TryPlanEvent`), then
 * the home cell (`TryPlanHome`); both pass their candidate and its coverage gain to `TryPlan`,
 * which applies the common limits. The plan is kept in the object between the two calls, so
 * `Execute` must follow a `CanExecute` that returned true for the same bot.
 */
#include "game/battle/bots/strategy/BotCaptainRestraintMover.h"

#include "game/battle/bots/BotContext.h"
#include "game/battle/bots/config/MoveCaptainDecisionParameters.h"
#include "game/battle/bots/strategy/BotBoardGeometry.h"
#include "game/battle/bots/strategy/BotCaptainMoveExecutor.h"
#include "game/battle/bots/strategy/BotHomeCellPlanner.h"
#include "game/battle/rules/map/IMapService.h"
#include "game/battle/rules/map/MapCell.h"

#include <limits>

namespace Morvane::Template {

using BotBoardGeometry::ToPlane;

BotCaptainRestraintMover::BotCaptainRestraintMover(std::shared_ptr<const MoveCaptainDecisionParameters> parameters)
    : _params(std::move(parameters))
{
}

bool BotCaptainRestraintMover::CanExecute(BotContext& context)
{
    // Drops any earlier plan first, so a refusal below cannot leave an old cell for `Execute`.
    _plannedCell = {};
    if (context.IsPvp || !context.MoveGovernor || !context.HomePlanner || !context.MapService)
        return false;
    // The governor and the planner are brought up to date before planning, since both planning
    // steps ask them for permissions and cells.
    context.MoveGovernor->Sync(context.Perception);
    context.HomePlanner->Refresh(context);
    const std::vector<Engine::Ref<MapCell>> cells = context.MapService->GetCellsForArea(context.PlayerIndex);
    const Engine::Ref<MapCell> current = BotHomeCellPlanner::FindOwnCaptainCell(cells, context.PlayerIndex);
    if (!current)
        return false;
    const float range = static_cast<float>(context.Perception.CaptainAttackRange().ToDouble());
    return TryPlanEvent(context, cells, current, range) || TryPlanHome(context, cells, current, range);
}

float BotCaptainRestraintMover::SegmentGain(BotContext& context, const Engine::Ref<MapCell>& current,
    const Engine::Ref<MapCell>& target, float range, float fromProgress) const
{
    // Callers compute the gain before `TryPlan` has rejected a null target, so null must be
    // handled here.
    if (!target)
        return 0.0f;
    // Only coverage from `fromProgress` onward counts. If the target covers 5 of that stretch and
    // the current cell 3, the gain is 2; a worse target gives a negative gain.
    return context.HomePlanner->GetSegmentCoverage(*target, range, fromProgress)
        - context.HomePlanner->GetSegmentCoverage(*current, range, fromProgress);
}

bool BotCaptainRestraintMover::TryPlanEvent(BotContext& context, const std::vector<Engine::Ref<MapCell>>& cells,
    const Engine::Ref<MapCell>& current, float range)
{
    BotMoveGovernor& governor = *context.MoveGovernor;
    BotHomeCellPlanner& planner = *context.HomePlanner;
    const BotPerception& perception = context.Perception;
    const float threshold = _params->NearGoalProgressThreshold();
    // Intercept comes before elites. Once it is allowed its result is final for this method: if no
    // plan comes of it, the elite cases are not tried in this call.
    if (perception.FrontMostProgress() >= threshold && governor.CanMoveCaptain(EBotMoveReason::Intercept)) {
        const Engine::Ref<MapCell> target = planner.FindBestCell(cells, range, threshold);
        return TryPlan(context, current, target, EBotMoveReason::Intercept,
            SegmentGain(context, current, target, range, threshold));
    }
    if (!governor.CanMoveCaptain(EBotMoveReason::Elite))
        return false;
    if (perception.HasEliteEnemy()) {
        // Coverage is measured from the elite's own progress, so path it has already passed does
        // not count.
        const float from = perception.EliteEnemyProgress();
        const Engine::Ref<MapCell> target = planner.FindBestCell(cells, range, from);
        return TryPlan(
            context, current, target, EBotMoveReason::Elite, SegmentGain(context, current, target, range, from));
    }
    if (perception.HasCrossLaneElite()) {
        const glm::vec2 elite = ToPlane(perception.CrossLaneElitePosition());
        const Engine::Ref<MapCell> target = BotHomeCellPlanner::FindNearestUsableCell(cells, elite.x, elite.y);
        // The partner's elite is worth a sortie whatever it covers.
        return TryPlan(context, current, target, EBotMoveReason::Elite, std::numeric_limits<float>::max());
    }
    return false;
}

bool BotCaptainRestraintMover::TryPlanHome(BotContext& context, const std::vector<Engine::Ref<MapCell>>& cells,
    const Engine::Ref<MapCell>& current, float range)
{
    BotMoveGovernor& governor = *context.MoveGovernor;
    BotHomeCellPlanner& planner = *context.HomePlanner;
    // With this option on, an enemy in reach of the current cell can hold the captain there; the
    // governor has the last word.
    if (_params->StayIfInRange()) {
        const bool enemyInRange
            = BotHomeCellPlanner::HasEnemyInRange(context.Perception, ToPlane(current->WorldPosition()), range);
        if (governor.IsCaptainHeldByEnemy(enemyInRange))
            return false;
    }
    const Engine::Ref<MapCell> target = planner.GetCaptainHome(cells, range);
    // Unlike the event gains, this compares coverage without a starting progress.
    const float gain = target ? planner.GetCoverage(*target, range) - planner.GetCoverage(*current, range) : 0.0f;
    // A return is asked for before an ordinary home move, so that the governor books the move
    // under the pending event.
    if (governor.CanMoveCaptain(EBotMoveReason::Return))
        return TryPlan(context, current, target, EBotMoveReason::Return, gain);
    if (governor.CanMoveCaptain(EBotMoveReason::Home))
        return TryPlan(context, current, target, EBotMoveReason::Home, gain);
    return false;
}

bool BotCaptainRestraintMover::IsEnterable(const MapCell& cell)
{
    return cell.IsUsable() && !BotHomeCellPlanner::IsHeldByLockedHero(cell);
}

bool BotCaptainRestraintMover::TryPlan(BotContext& context, const Engine::Ref<MapCell>& current,
    const Engine::Ref<MapCell>& target, EBotMoveReason reason, float gain)
{
    // The minimum gain is given in cells and scaled to world units: 0.5 with a cell size of 2
    // requires a gain of at least 1. The cross-lane sortie passes this test with its maximum gain
    // but must still meet the other conditions.
    if (target && target != current && IsEnterable(*target)
        && BotHomeCellPlanner::GridDistance(*target, *current) >= _params->MinCellDistance()
        && gain >= _params->MinAbsoluteGain() * context.HomePlanner->CellSize) {
        _plannedCell = target;
        _plannedReason = reason;
        return true;
    }
    // A captain already home settles a pending return without moving.
    if (reason != EBotMoveReason::Home)
        context.MoveGovernor->ConsumeCaptainEvent(reason);
    // A rejected event or return has been consumed by now, while a rejected home move leaves the
    // governor unchanged.
    return false;
}

void BotCaptainRestraintMover::Execute(BotContext& context, const std::string& logTag)
{
    if (!_plannedCell || !context.MoveGovernor)
        return;
    // The board may have changed since planning, so the executor can still refuse; the governor is
    // told either way.
    if (BotCaptainMoveExecutor::MoveOrSwapTo(context, _plannedCell, logTag))
        context.MoveGovernor->RecordCaptainMove(_plannedReason);
    else
        context.MoveGovernor->RecordCaptainMoveFailed(_plannedReason);
    // Cleared after success and failure alike, so a second `Execute` without new planning does
    // nothing.
    _plannedCell = {};
}

} // namespace Morvane::Template
