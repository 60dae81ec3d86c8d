/*
 * Works in two steps that share the planned hero, origin, target and partner. CanExecute brings
 * the governor and the home planner up to date, maps heroes to their cells and lets TryPickBest
 * compare moves and swaps by the path coverage they add. Execute then turns the stored plan into
 * one command, records it with the governor and drops the plan. It therefore does nothing unless a
 * CanExecute call that returned true came before it.
 */
#include "game/battle/bots/strategy/BotHeroRestraintMover.h"

#include "game/battle/bots/BotCommandBridge.h"
#include "game/battle/bots/BotContext.h"
#include "game/battle/bots/config/MoveHeroDecisionParameters.h"
#include "game/battle/bots/decisions/BotHeroKey.h"
#include "game/battle/bots/strategy/BotBoardGeometry.h"
#include "game/battle/bots/strategy/BotHomeCellPlanner.h"
#include "game/battle/bots/strategy/BotMoveGovernor.h"
#include "game/battle/rules/map/IMapService.h"
#include "game/battle/rules/map/MapCell.h"
#include "game/battle/units/heroes/HeroController.h"

namespace Morvane::Template {

using BotBoardGeometry::ToPlane;

BotHeroRestraintMover::BotHeroRestraintMover(std::shared_ptr<const MoveHeroDecisionParameters> parameters)
    : _params(std::move(parameters))
{
}

// HasPlan looks at the target alone, so clearing that is what voids the plan; the rest is cleared
// with it so that no references to old cells or heroes are held.
void BotHeroRestraintMover::DropPlan()
{
    _plannedHero = {};
    _plannedOrigin = {};
    _plannedTarget = {};
    _plannedPartner = {};
}

bool BotHeroRestraintMover::CanExecute(BotContext& context)
{
    // Dropped before the early returns, so that a refused call cannot leave an older plan for
    // Execute.
    DropPlan();
    if (_params->MoveChancePerTick() <= 0 || !context.MoveGovernor || !context.HomePlanner || !context.MapService)
        return false;
    context.MoveGovernor->Sync(context.Perception);
    if (!context.MoveGovernor->CanMoveHeroes())
        return false;
    // Must come before any scoring: it renews the path samples, the coverage cache and CellSize,
    // which also scales the gain threshold.
    context.HomePlanner->Refresh(context);
    const std::vector<Engine::Ref<MapCell>> cells = context.MapService->GetCellsForArea(context.PlayerIndex);
    // The hero snapshots are matched to cells by entity, so the board is indexed by occupant once
    // here instead of being searched for every hero.
    _heroCellLookup.clear();
    for (const Engine::Ref<MapCell>& cell : cells)
        if (const auto hero = cell ? Engine::RefCast<HeroController>(cell->Occupant()) : Engine::Ref<HeroController>())
            _heroCellLookup[BotEntityOrder(hero->EntityRef())] = cell;
    return TryPickBest(context, cells);
}

// Leaves range untouched when the entity has no snapshot, so callers must check the result before
// using it.
bool BotHeroRestraintMover::TryGetRange(const BotContext& context, Lockstep::EntityHandle entity, float& range) const
{
    for (const HeroSnapshot& hero : context.Perception.HeroSnapshots())
        if (hero.Entity == entity) {
            range = hero.AttackRange;
            return true;
        }
    return false;
}

// Tries every movable hero against every permitted cell and keeps the best pair. The threshold
// starts at the minimum gain and rises to each accepted gain. With a minimum of 0.5 and a cell
// size of 2, a gain must exceed 1.0; once 1.4 is accepted, another 1.4 no longer replaces it, so
// ties go to the pair found first.
bool BotHeroRestraintMover::TryPickBest(BotContext& context, const std::vector<Engine::Ref<MapCell>>& cells)
{
    BotHomeCellPlanner& planner = *context.HomePlanner;
    BotMoveGovernor& governor = *context.MoveGovernor;
    const float now = BotContext::Now();
    float threshold = _params->MinAbsoluteGain() * planner.CellSize;
    const Engine::Ref<MapCell> reserved = now < _reservedUntil ? _reservedCell : Engine::Ref<MapCell>();
    // In co-op the captain's best cell is kept free of heroes. In PvP this stays null and excludes
    // nothing, because null cells are skipped before the comparison; the same holds for an expired
    // reservation.
    const Engine::Ref<MapCell> captainHome = context.IsPvp
        ? Engine::Ref<MapCell>()
        : planner.GetCaptainHome(cells, static_cast<float>(context.Perception.CaptainAttackRange().ToDouble()));
    for (const HeroSnapshot& hero : context.Perception.HeroSnapshots()) {
        const float range = hero.AttackRange;
        if (range <= 0 || !governor.IsHeroDwellOver(hero.Entity))
            continue;
        const auto found = _heroCellLookup.find(BotEntityOrder(hero.Entity));
        if (found == _heroCellLookup.end() || !found->second)
            continue;
        const Engine::Ref<MapCell>& origin = found->second;
        const auto view = Engine::RefCast<HeroController>(origin->Occupant());
        if (!view || view->IsMovementLocked() || view->IsAnimationLocked())
            continue;
        // A hero that already reaches an enemy from its cell stays, however much coverage another
        // cell would add.
        if (_params->StayIfInRange()
            && BotHomeCellPlanner::HasEnemyInRange(context.Perception, ToPlane(origin->WorldPosition()), range))
            continue;
        const float current = planner.GetCoverage(*origin, range);
        for (const Engine::Ref<MapCell>& cell : cells) {
            if (!cell || cell == origin || cell == captainHome || cell == reserved || !cell->IsUsable()
                || BotHomeCellPlanner::GridDistance(*cell, *origin) < _params->MinCellDistance())
                continue;
            const Evaluation evaluation = TryEvaluate(context, *cell, *origin, range, current);
            if (evaluation.Acceptable && evaluation.Gain > threshold) {
                _plannedHero = hero;
                _plannedOrigin = origin;
                _plannedTarget = cell;
                _plannedPartner = evaluation.Partner;
                threshold = evaluation.Gain;
            }
        }
    }
    return HasPlan();
}

// Rates one hero and target pair. A free cell is a plain move; an occupied one is acceptable only
// as a swap with an own, unlocked hero whose dwell time is over. On refusal Gain may still be
// positive, so Acceptable has to be tested first.
BotHeroRestraintMover::Evaluation BotHeroRestraintMover::TryEvaluate(
    BotContext& context, const MapCell& cell, const MapCell& origin, float range, float current)
{
    BotHomeCellPlanner& planner = *context.HomePlanner;
    Evaluation evaluation { false, planner.GetCoverage(cell, range) - current, {} };
    if (cell.IsAvailable()) {
        evaluation.Acceptable = true;
        return evaluation;
    }
    const auto partner = Engine::RefCast<HeroController>(cell.Occupant());
    float partnerRange = 0.0f;
    // TryGetRange stands last in the chain, so partnerRange is set whenever the code gets past
    // this check.
    if (!partner || partner->OwnerPlayerIndex() != context.PlayerIndex || partner->IsMovementLocked()
        || partner->IsAnimationLocked() || !context.MoveGovernor->IsHeroDwellOver(partner->EntityRef())
        || !TryGetRange(context, partner->EntityRef(), partnerRange))
        return evaluation;
    if (_params->StayIfInRange()
        && BotHomeCellPlanner::HasEnemyInRange(context.Perception, ToPlane(cell.WorldPosition()), partnerRange))
        return evaluation;
    // The partner's own gain from taking the origin counts as well.
    evaluation.Gain += planner.GetCoverage(origin, partnerRange) - planner.GetCoverage(cell, partnerRange);
    // A swap is judged by the sum for both heroes: if the mover goes from 3 to 5 and the partner
    // from 4 to 3.5, the gain is 2 - 0.5 = 1.5.
    evaluation.Partner = partner;
    evaluation.Acceptable = true;
    return evaluation;
}

void BotHeroRestraintMover::Execute(BotContext& context, const std::string&)
{
    if (!HasPlan() || !context.MoveGovernor)
        return;
    const Lockstep::FixedVector2 target = BotCommandBridge::ToFixedPosition(_plannedTarget->WorldPosition());
    const bool hasPartner = static_cast<bool>(_plannedPartner);
    // The swap carries both destinations: the target for the planned hero and the origin for its
    // partner.
    if (hasPartner)
        BotCommandBridge::SubmitUnitSwap(_plannedHero.Entity, _plannedPartner->EntityRef(), context.PlayerIndex,
            _plannedPartner->OwnerPlayerIndex(), target,
            BotCommandBridge::ToFixedPosition(_plannedOrigin->WorldPosition()));
    else
        BotCommandBridge::SubmitHeroMove(context.PlayerIndex, _plannedHero.Entity, target);
    // Has to run before DropPlan, which clears the hero and partner read here.
    context.MoveGovernor->RecordHeroMove(
        _plannedHero.Entity, hasPartner ? _plannedPartner->EntityRef() : Lockstep::EntityHandle {}, hasPartner);
    // A move made at 20.0 keeps this cell out of plans until 21.0, for all heroes and not just the
    // one that moved.
    _reservedCell = _plannedTarget;
    _reservedUntil = BotContext::Now() + ReservedCellSeconds;
    DropPlan();
}

} // namespace Morvane::Template
