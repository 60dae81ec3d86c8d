/*
 * Reacts to a high threat level and to recent life loss. The check updates the threat window and
 * the move governor, then lets execution through for a pending speed restore, for panic spending
 * or for a crisis whose cooldown has run out. Execution goes through these in the same order: a
 * restore ends the call, while spending can be followed by the captain move and the slow-down.
 * Flags and times in the bot's memory link the slow-down to its later restore.
 */
#include "game/battle/bots/decisions/CrisisResponseDecision.h"

#include "game/battle/bots/BotCommandBridge.h"
#include "game/battle/bots/BotContext.h"
#include "game/battle/bots/decisions/BotCrisisSpendHelper.h"
#include "game/battle/bots/decisions/BotDecisionFactory.h"
#include "game/battle/bots/strategy/BotCaptainMoveExecutor.h"
#include "game/battle/bots/strategy/BotHomeCellPlanner.h"
#include "game/battle/bots/strategy/BotMoveGovernor.h"
#include "game/battle/rules/map/IMapService.h"
#include "game/battle/rules/map/MapCell.h"
#include "game/core/util/GameSpeedHelper.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <limits>

namespace Morvane::Template {

REGISTER_BOT_DECISION(CrisisResponse, CrisisResponseDecision)
REGISTER_BOT_PARAMETERS(CrisisDecisionParameters)

CrisisResponseDecision::CrisisResponseDecision(std::shared_ptr<BotDecisionParametersBase> parameters, int priority)
    : BotDecisionBase(parameters, priority)
    , _params(Require<CrisisDecisionParameters>("CrisisResponseDecision", parameters))
{
}

bool CrisisResponseDecision::IsCrisisActive(const BotContext& context) const
{
    // A maximum life below 1 rules out a crisis, whatever the threat level says.
    return context.Perception.MaxLife() >= 1 && context.Perception.ThreatLevel() >= _params->ThreatThreshold();
}

bool CrisisResponseDecision::IsSpeedRestorePending(const BotContext& context) const
{
    return context.Memory.CrisisSpeedReduced && !IsCrisisActive(context);
}

bool CrisisResponseDecision::IsPanicSpendActive(const BotContext& context) const
{
    // A loss time of zero or less counts as no loss. With a duration of 5, a loss at second 40
    // keeps spending active up to and including second 45.
    const float lastLoss = context.Perception.LastLifeLostTime();
    return _params->SpendAllOnLifeLost() && lastLoss > 0
        && BotContext::Now() - lastLoss <= _params->SpendAllDurationSeconds();
}

bool CrisisResponseDecision::CanExecute(BotContext& context)
{
    context.Perception.ThreatWindowSeconds(_params->ThreatWindowSeconds());
    const bool crisis = IsCrisisActive(context);
    // The governor is told on every check, including those that end in false, so it also learns
    // when the crisis is over.
    if (context.MoveGovernor)
        context.MoveGovernor->ObserveCrisis(crisis);
    // Restoring the speed waits for no cooldown.
    if (IsSpeedRestorePending(context))
        return true;
    if (IsPanicSpendActive(context) && BotCrisisSpendHelper::HasAnythingToSpend(context))
        return true;
    if (!crisis)
        return false;
    return BotContext::Now() - context.Memory.LastCrisisActionTime >= _params->CrisisCooldown();
}

void CrisisResponseDecision::Execute(BotContext& context)
{
    if (IsSpeedRestorePending(context)) {
        RestoreSpeed(context);
        // Nothing else runs in this call; any panic spending is left to a later one.
        return;
    }
    if (IsPanicSpendActive(context)) {
        const BotCrisisSpendHelper::Spent spent = BotCrisisSpendHelper::SpendAll(context);
        if (spent.Upgrades > 0 || spent.Summons > 0)
            Log(fmt::format("panic spend: upgrades {}, summons {}, coin {}, stone {}", spent.Upgrades, spent.Summons,
                    context.Inventory.Coin, context.Inventory.MagicStone),
                context);
    }
    const float now = BotContext::Now();
    // Panic spending alone may have let this call through, so the crisis and its cooldown are
    // tested again.
    if (!IsCrisisActive(context) || now - context.Memory.LastCrisisActionTime < _params->CrisisCooldown())
        return;
    if (_params->RepositionCaptainToDefense())
        RepositionToGoalDefense(context);
    TryVipSlowDown(context);
    // The cooldown starts even if the captain stayed put and the speed was not touched.
    context.Memory.LastCrisisActionTime = now;
}

void CrisisResponseDecision::RestoreSpeed(BotContext& context) const
{
    // Cleared before the speed test, so one slow-down leads to at most one restore attempt.
    context.Memory.CrisisSpeedReduced = false;
    // Somebody sped the game up again: theirs to keep.
    if (GameSpeedHelper::CurrentSpeed() > 1.0f)
        return;
    const float speed = std::max(context.Memory.PreCrisisSpeed, 1.0f);
    if (speed > 1.0f)
        BotCommandBridge::SubmitGameSpeed(speed);
}

void CrisisResponseDecision::TryVipSlowDown(BotContext& context) const
{
    // While the flag is set there is no second slow-down, even if the speed is raised again during
    // the crisis.
    if (context.IsPvp || !context.Memory.IsVipBot || context.Memory.CrisisSpeedReduced)
        return;
    const float current = GameSpeedHelper::CurrentSpeed();
    if (current <= 1.0f)
        return;
    if (context.Random.Uniform() < _params->VipSlowDownChance()) {
        // The speed is remembered before the command goes out: a game at 2x drops to 1x and the
        // restore later asks for 2x.
        context.Memory.PreCrisisSpeed = current;
        context.Memory.CrisisSpeedReduced = true;
        BotCommandBridge::SubmitGameSpeed(1.0f);
    }
}

void CrisisResponseDecision::RepositionToGoalDefense(BotContext& context) const
{
    if (!context.MapService)
        return;
    BotMoveGovernor* governor = context.MoveGovernor.get();
    const bool restrained = governor && governor->IsCaptainRestrained();
    if (restrained) {
        // The governor gets the current perception before it is asked for permission.
        governor->Sync(context.Perception);
        if (!governor->CanMoveCaptain(EBotMoveReason::Crisis))
            return;
    }
    const Engine::Ref<MapCell> target = FindGoalDefenseCell(context);
    if (!target)
        return;
    // An unrestrained captain moves without any governor bookkeeping.
    if (!restrained) {
        BotCaptainMoveExecutor::MoveOrSwapTo(context, target, "CrisisResponse");
        return;
    }
    const auto cells = context.MapService->GetCellsForArea(context.PlayerIndex);
    // A captain already on the target uses up the crisis event without a move being recorded.
    if (BotHomeCellPlanner::FindOwnCaptainCell(cells, context.PlayerIndex) == target) {
        governor->ConsumeCaptainEvent(EBotMoveReason::Crisis);
        return;
    }
    if (BotCaptainMoveExecutor::MoveOrSwapTo(context, target, "CrisisResponse"))
        governor->RecordCaptainMove(EBotMoveReason::Crisis);
    else
        governor->RecordCaptainMoveFailed(EBotMoveReason::Crisis);
}

Engine::Ref<MapCell> CrisisResponseDecision::FindGoalDefenseCell(const BotContext& context) const
{
    if (!context.Perception.HasGoalPosition() || !context.MapService)
        return {};
    const auto cells = context.MapService->GetCellsForArea(context.PlayerIndex);
    if (cells.empty())
        return {};
    // The middle is taken over all cells present, unusable ones included, so blocked cells do not
    // shift it.
    float minX = std::numeric_limits<float>::max();
    float maxX = std::numeric_limits<float>::lowest();
    for (const Engine::Ref<MapCell>& cell : cells) {
        if (!cell)
            continue;
        minX = std::min(minX, cell->WorldPosition().x);
        maxX = std::max(maxX, cell->WorldPosition().x);
    }
    const float centreX = (minX + maxX) / 2;
    const Lockstep::FixedVector2 goal = context.Perception.GoalPosition();
    const glm::vec3 goalPoint { static_cast<float>(goal.X.ToDouble()), static_cast<float>(goal.Y.ToDouble()), 0.0f };
    Engine::Ref<MapCell> best;
    float bestDistance = std::numeric_limits<float>::max();
    float bestOffset = std::numeric_limits<float>::max();
    for (const Engine::Ref<MapCell>& cell : cells) {
        if (!cell || !cell->IsUsable())
            continue;
        const float distance = glm::distance(goalPoint, cell->WorldPosition());
        const float offset = std::abs(cell->WorldPosition().x - centreX);
        // Against a best cell at distance 4.0 and offset 3, one at 3.4 wins on distance alone,
        // while one at 4.3 wins only with an offset below 3.
        if (distance < bestDistance - 0.5f || (offset < bestOffset && std::abs(distance - bestDistance) <= 0.5f)) {
            best = cell;
            bestDistance = distance;
            bestOffset = offset;
        }
    }
    // Null when no cell is usable, and the caller then leaves the captain where it is.
    return best;
}

} // namespace Morvane::Template
