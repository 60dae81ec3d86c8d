/*
 * Decides when the captain should move and to which cell. CanExecute applies the strategy's
 * conditions and cooldown; Execute then turns the strategy into a target position and that
 * position into the nearest usable cell, except that AttackRangeMax first scores the cells
 * themselves. With move restraint on, both steps are handed to the restraint mover and the rest of
 * the logic here is bypassed. Enemy data comes from the bot's perception, and the cells are those
 * of the bot's own player index.
 */
#include "game/battle/bots/decisions/MoveCaptainDecision.h"

#include "game/battle/bots/BotCommandBridge.h"
#include "game/battle/bots/BotContext.h"
#include "game/battle/bots/decisions/BotDecisionFactory.h"
#include "game/battle/bots/strategy/BotCaptainMoveExecutor.h"
#include "game/battle/rules/map/IMapService.h"
#include "game/battle/rules/map/MapCell.h"

#include <glm/geometric.hpp>
#include <limits>

namespace Morvane::Template {

REGISTER_BOT_DECISION(MoveCaptain, MoveCaptainDecision)
REGISTER_BOT_PARAMETERS(MoveCaptainDecisionParameters)

using Strategy = MoveCaptainDecisionParameters::CaptainStrategy;

// Members are initialised in the order of their declaration, so _params must be declared before
// _restraintMover, which is built from it.
MoveCaptainDecision::MoveCaptainDecision(std::shared_ptr<BotDecisionParametersBase> parameters, int priority)
    : BotDecisionBase(parameters, priority)
    , _params(Require<MoveCaptainDecisionParameters>("MoveCaptainDecision", parameters))
    , _restraintMover(_params)
{
}

bool MoveCaptainDecision::CanExecute(BotContext& context)
{
    // Stay is tested before the restraint setting, so it holds the captain still in either case.
    if (_params->Strategy() == Strategy::Stay || !context.MapService)
        return false;
    if (_params->UseMoveRestraint())
        return _restraintMover.CanExecute(context);
    if (_params->Strategy() == Strategy::Priority)
        return CanExecutePriority(context);
    // The remaining strategies share one cooldown and need an enemy on the field, even
    // BoardCenter, whose target does not depend on enemies.
    return BotContext::Now() - context.Memory.LastCaptainMoveTime >= _params->MoveCooldown()
        && !context.Perception.EnemyPositions().empty();
}

// Sorts the situation by urgency. An enemy near the goal or an elite in either lane is Urgent
// whatever the crowd; failing that, enough enemies make it Densest. With None the Priority
// strategy does not move.
MoveCaptainDecision::MoveTier MoveCaptainDecision::ResolveMoveTier(const BotContext& context) const
{
    const BotPerception& perception = context.Perception;
    if (perception.FrontMostProgress() >= _params->NearGoalProgressThreshold() || perception.HasEliteEnemy()
        || perception.HasCrossLaneElite())
        return MoveTier::Urgent;
    if (static_cast<int>(perception.EnemyPositions().size()) >= _params->DensestMinEnemyCount())
        return MoveTier::Densest;
    return MoveTier::None;
}

bool MoveCaptainDecision::CanExecutePriority(const BotContext& context) const
{
    const MoveTier tier = ResolveMoveTier(context);
    if (tier == MoveTier::None)
        return false;
    // Only the Urgent tier uses its own cooldown. Both are measured from the same last move, so a
    // move made for one tier also delays the other.
    const float cooldown = tier == MoveTier::Urgent ? _params->UrgentMoveCooldown() : _params->MoveCooldown();
    return BotContext::Now() - context.Memory.LastCaptainMoveTime >= cooldown;
}

void MoveCaptainDecision::Execute(BotContext& context)
{
    // This must test the same setting as CanExecute, so that the side that approved the move also
    // carries it out.
    if (_params->UseMoveRestraint()) {
        _restraintMover.Execute(context, "MoveCaptain");
        return;
    }
    const Engine::Ref<MapCell> target = ResolveTargetCell(context);
    if (target)
        BotCaptainMoveExecutor::MoveOrSwapTo(context, target, "MoveCaptain");
}

Engine::Ref<MapCell> MoveCaptainDecision::ResolveTargetCell(BotContext& context) const
{
    // When no cell has an enemy within range, the search gives nothing and the strategy falls
    // through to the densest position, as EnemyDensest would.
    if (_params->Strategy() == Strategy::AttackRangeMax)
        if (Engine::Ref<MapCell> cell = FindBestAttackRangeCell(context))
            return cell;
    const std::optional<Lockstep::FixedVector2> position = TryResolveTargetPosition(context);
    return position ? FindNearestUsableCell(context, *position) : Engine::Ref<MapCell>();
}

std::optional<Lockstep::FixedVector2> MoveCaptainDecision::TryResolveTargetPosition(const BotContext& context) const
{
    // The strategies that aim at enemies give no position on an empty field, which leaves the
    // captain where it is.
    const bool hasEnemy = !context.Perception.EnemyPositions().empty();
    switch (_params->Strategy()) {
    case Strategy::EnemyDensest:
    case Strategy::AttackRangeMax:
        return hasEnemy ? std::optional(context.Perception.GetEnemyDensestPosition()) : std::nullopt;
    case Strategy::FrontMostEnemy:
        return hasEnemy ? std::optional(context.Perception.FrontMostEnemyPosition()) : std::nullopt;
    case Strategy::BoardCenter:
        return Lockstep::FixedVector2 {};
    case Strategy::Priority:
        return TryResolvePriorityTarget(context);
    default:
        return std::nullopt;
    }
}

// Checks the same dangers as ResolveMoveTier, most pressing first, so a change to one should be
// matched in the other. The minimum enemy count is not tested here, since CanExecutePriority has
// already applied it.
std::optional<Lockstep::FixedVector2> MoveCaptainDecision::TryResolvePriorityTarget(const BotContext& context) const
{
    const BotPerception& perception = context.Perception;
    if (perception.FrontMostProgress() >= _params->NearGoalProgressThreshold())
        return perception.FrontMostEnemyPosition();
    // With an elite in both lanes the one further along is chosen, and a tie goes to
    // EliteEnemyPosition: progress 0.6 against 0.7 sends the captain towards the cross-lane elite.
    if (perception.HasEliteEnemy() && perception.HasCrossLaneElite())
        return perception.EliteEnemyProgress() >= perception.CrossLaneEliteProgress()
            ? perception.EliteEnemyPosition()
            : perception.CrossLaneElitePosition();
    if (perception.HasEliteEnemy())
        return perception.EliteEnemyPosition();
    if (perception.HasCrossLaneElite())
        return perception.CrossLaneElitePosition();
    if (perception.EnemyPositions().empty())
        return std::nullopt;
    return perception.GetEnemyDensestPosition();
}

Engine::Ref<MapCell> MoveCaptainDecision::FindNearestUsableCell(
    const BotContext& context, Lockstep::FixedVector2 position) const
{
    // Cell positions are float vectors, so the fixed-point target is converted before distances
    // are compared.
    const glm::vec3 point { static_cast<float>(position.X.ToDouble()), static_cast<float>(position.Y.ToDouble()),
        0.0f };
    Engine::Ref<MapCell> best;
    float bestDistance = std::numeric_limits<float>::max();
    for (const Engine::Ref<MapCell>& cell : context.MapService->GetCellsForArea(context.PlayerIndex)) {
        if (!cell || !cell->IsUsable())
            continue;
        const float distance = glm::distance(cell->WorldPosition(), point);
        // The comparison is strict, so the first of two equally near cells is kept. With no usable
        // cell the result is null and Execute does nothing.
        if (distance < bestDistance) {
            best = cell;
            bestDistance = distance;
        }
    }
    return best;
}

Engine::Ref<MapCell> MoveCaptainDecision::FindBestAttackRangeCell(const BotContext& context) const
{
    const Lockstep::Fixed range = context.Perception.CaptainAttackRange();
    const auto& enemies = context.Perception.EnemyPositions();
    if (range.Raw <= 0 || enemies.empty())
        return {};
    // Squares are compared to avoid a root. With a range of 3 the limit is 9: an enemy 2 across
    // and 2 up gives 8 and counts, while 3 across and 1 up gives 10 and does not.
    const Lockstep::Fixed rangeSquared = range * range;
    Engine::Ref<MapCell> best;
    int bestCount = 0;
    Lockstep::Fixed bestSum;
    for (const Engine::Ref<MapCell>& cell : context.MapService->GetCellsForArea(context.PlayerIndex)) {
        if (!cell || !cell->IsUsable())
            continue;
        const Lockstep::FixedVector2 position = BotCommandBridge::ToFixedPosition(cell->WorldPosition());
        int count = 0;
        Lockstep::Fixed sum;
        for (const Lockstep::FixedVector2& enemy : enemies) {
            const Lockstep::Fixed dx = enemy.X - position.X;
            const Lockstep::Fixed dy = enemy.Y - position.Y;
            const Lockstep::Fixed squared = dx * dx + dy * dy;
            if (squared <= rangeSquared) {
                ++count;
                sum += squared;
            }
        }
        // More enemies in range wins; on equal counts the smaller sum of squared distances wins,
        // so of two cells reaching 4 enemies with sums 20 and 14 the second is taken. A cell that
        // reaches nobody is never chosen, and bestSum is not compared until a first cell has set
        // it.
        if (count > bestCount || (count > 0 && count == bestCount && sum < bestSum)) {
            best = cell;
            bestCount = count;
            bestSum = sum;
        }
    }
    return best;
}

} // namespace Morvane::Template
