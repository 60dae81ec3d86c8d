/*
 * Moves heroes on the board, either by handing the turn to the restraint mover or by a search of
 * its own. That search rebuilds a lookup from hero to cell, compares each hero's distance to an
 * enemy anchor with that of the best other cell in the area, and sends the one move with the
 * largest relative gain. A target cell that is already held turns the move into a swap. Execute
 * uses MapService without a check, so it must follow a successful CanExecute.
 */
#include "game/battle/bots/decisions/MoveHeroDecision.h"

#include "game/battle/bots/BotCommandBridge.h"
#include "game/battle/bots/BotContext.h"
#include "game/battle/bots/decisions/BotDecisionFactory.h"
#include "game/battle/bots/decisions/BotHeroKey.h"
#include "game/battle/bots/strategy/BotBoardGeometry.h"
#include "game/battle/bots/strategy/BotHomeCellPlanner.h"
#include "game/battle/rules/map/IMapService.h"
#include "game/battle/rules/map/MapCell.h"
#include "game/battle/units/captain/CaptainController.h"
#include "game/battle/units/heroes/HeroController.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/hero/SpecData_HeroDef.h"

namespace Morvane::Template {

REGISTER_BOT_DECISION(MoveHero, MoveHeroDecision)
REGISTER_BOT_PARAMETERS(MoveHeroDecisionParameters)

using BotBoardGeometry::ToPlane;

MoveHeroDecision::MoveHeroDecision(std::shared_ptr<BotDecisionParametersBase> parameters, int priority)
    : BotDecisionBase(parameters, priority)
    , _params(Require<MoveHeroDecisionParameters>("MoveHeroDecision", parameters))
    , _restraintMover(_params)
{
}

bool MoveHeroDecision::CanExecute(BotContext& context)
{
    if (_params->Strategy() == MoveHeroDecisionParameters::HeroStrategy::Stay || !context.MapService
        || context.Perception.CurrentWave() < _params->MinWaveToStartMove()
        || context.Perception.HeroSnapshots().empty())
        return false;
    // The restraint mover makes its own decision, so neither the chance roll nor the enemy check
    // below applies to it.
    if (_params->UseMoveRestraint())
        return _restraintMover.CanExecute(context);
    // Rolled after the cheap gates, so a tick that fails those draws no random number here.
    if (!(context.Random.Uniform() < _params->MoveChancePerTick()))
        return false;
    return !context.Perception.EnemyPositions().empty()
        && !context.MapService->GetCellsForArea(context.PlayerIndex).empty();
}

void MoveHeroDecision::RebuildHeroCells(const std::vector<Engine::Ref<MapCell>>& cells)
{
    // Cells are kept from one call to the next, so stale entries must go before heroes that have
    // moved are entered again. Empty cells and cells held by something other than a hero get no
    // entry.
    _heroCellLookup.clear();
    for (const Engine::Ref<MapCell>& cell : cells)
        if (const auto hero = cell ? Engine::RefCast<HeroController>(cell->Occupant()) : Engine::Ref<HeroController>())
            _heroCellLookup[BotEntityOrder(hero->EntityRef())] = cell;
}

bool MoveHeroDecision::TryPickBestImprovement(BotContext& context, Improvement& best)
{
    using Strategy = MoveHeroDecisionParameters::HeroStrategy;
    const Strategy strategy = _params->Strategy();
    // Every strategy except EnemyDensest measures from the front-most enemy, including those that
    // move away from it.
    const glm::vec2 anchor = ToPlane(strategy == Strategy::EnemyDensest ? context.Perception.GetEnemyDensestPosition()
                                                                        : context.Perception.FrontMostEnemyPosition());
    const auto heroes = context.SpecManager ? context.SpecManager->GetSpecData<SpecData_HeroDef>() : nullptr;
    const std::vector<Engine::Ref<MapCell>> cells = context.MapService->GetCellsForArea(context.PlayerIndex);
    const float now = BotContext::Now();
    float bestRatio = 0.0f;
    bool found = false;
    for (const HeroSnapshot& hero : context.Perception.HeroSnapshots()) {
        // The cooldown is per hero, so one that moved recently does not hold back the others.
        if (context.Memory.GetHeroNextMoveTime(BotHeroKey(hero.Entity)) > now)
            continue;
        const auto origin = _heroCellLookup.find(BotEntityOrder(hero.Entity));
        // A hero seen by perception but not standing on a cell of this area has no origin to move
        // from.
        if (origin == _heroCellLookup.end() || !origin->second)
            continue;
        const auto view = Engine::RefCast<HeroController>(origin->second->Occupant());
        if (!view || view->IsMovementLocked() || view->IsAnimationLocked())
            continue;
        bool preferFar = strategy == Strategy::KeepDistance;
        if (strategy == Strategy::RangeBased) {
            // A missing table or row counts as attack range 0, which makes the hero approach
            // whenever the threshold is above 0.
            const SpecRow<HeroDefData> row = heroes ? heroes->GetHeroData(hero.HeroIndex) : SpecRow<HeroDefData> {};
            preferFar = (row ? row->AttackRange : 0.0f) >= _params->RangeThreshold();
        }
        Engine::Ref<MapCell> candidate;
        float candidateDistance = 0.0f;
        for (const Engine::Ref<MapCell>& cell : cells) {
            // Occupied cells stay in the running, since Execute can swap; only cells held by a
            // locked hero are ruled out with the unusable ones.
            if (!cell || cell == origin->second || !cell->IsUsable() || BotHomeCellPlanner::IsHeldByLockedHero(*cell))
                continue;
            const float distance = BotBoardGeometry::PlanarDistance(ToPlane(cell->WorldPosition()), anchor);
            // The comparison is strict, so of equally distant cells the first in area order is
            // kept.
            if (!candidate || (preferFar ? distance > candidateDistance : distance < candidateDistance)) {
                candidate = cell;
                candidateDistance = distance;
            }
        }
        if (!candidate)
            continue;
        // The gain is relative to the present distance d. Approaching from 10 to 6 gives (10 - 6)
        // / 10 = 0.4; retreating from 4 to 6 gives (6 - 4) / 4 = 0.5. If the best other cell is
        // worse than the present one, the ratio is negative.
        const float d = BotBoardGeometry::PlanarDistance(ToPlane(hero.Position), anchor);
        const float c = candidateDistance;
        float ratio = 0.0f;
        // A hero practically on the anchor would divide by zero: retreating then counts as a full
        // gain of 1, approaching as none.
        if (preferFar)
            ratio = d < 0.001f ? (c > 0.001f ? 1.0f : 0.0f) : (c - d) / d;
        else
            ratio = d < 0.001f ? 0.0f : (d - c) / d;
        // As bestRatio starts at 0, a hero must truly gain even when the configured minimum is 0,
        // and the earlier hero wins a tie.
        if (ratio >= _params->MinImprovementRatio() && ratio > bestRatio) {
            bestRatio = ratio;
            best = { hero, origin->second, candidate };
            found = true;
        }
    }
    return found;
}

void MoveHeroDecision::Execute(BotContext& context)
{
    if (_params->UseMoveRestraint()) {
        _restraintMover.Execute(context, "MoveHero");
        return;
    }
    const std::vector<Engine::Ref<MapCell>> cells = context.MapService->GetCellsForArea(context.PlayerIndex);
    if (cells.empty())
        return;
    RebuildHeroCells(cells);
    Improvement best;
    if (!TryPickBestImprovement(context, best))
        return;
    const Lockstep::FixedVector2 target = BotCommandBridge::ToFixedPosition(best.Target->WorldPosition());
    // An occupant that is neither hero nor captain cannot be swapped, so the turn ends without a
    // command and without starting a cooldown.
    if (const auto occupant = best.Target->Occupant()) {
        Lockstep::EntityHandle partner;
        if (const auto hero = Engine::RefCast<HeroController>(occupant))
            partner = hero->EntityRef();
        else if (const auto captain = Engine::RefCast<CaptainController>(occupant))
            partner = captain->EntityRef();
        else
            return;
        // Each unit is given the other's place: the target for the chosen hero, its origin for the
        // partner.
        BotCommandBridge::SubmitUnitSwap(best.Hero.Entity, partner, context.PlayerIndex, occupant->OwnerPlayerIndex(),
            target, BotCommandBridge::ToFixedPosition(best.Origin->WorldPosition()));
    } else {
        BotCommandBridge::SubmitHeroMove(context.PlayerIndex, best.Hero.Entity, target);
    }
    // Only the chosen hero starts a cooldown; a swapped partner may still be picked on a later
    // turn.
    context.Memory.SetHeroNextMoveTime(
        BotHeroKey(best.Hero.Entity), BotContext::Now() + _params->PerHeroMoveCooldown());
}

} // namespace Morvane::Template
