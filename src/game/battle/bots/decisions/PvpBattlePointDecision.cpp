/*
 * Spends a PvP bot's battle points on one action at a time. CanExecute applies the delay, cooldown
 * and chance gates and then looks for usable actions; Execute collects them afresh, draws one by
 * weight, finds its target and submits the command. The candidate list is scratch data shared by
 * both steps, while the service is built once and kept.
 */
#include "game/battle/bots/decisions/PvpBattlePointDecision.h"

#include "game/battle/bots/BotCommandBridge.h"
#include "game/battle/bots/BotContext.h"
#include "game/battle/bots/decisions/BotDecisionFactory.h"
#include "game/battle/rules/pvp/PvpBattlePointService.h"
#include "game/core/util/DeterministicFP.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/pvp/SpecData_PvPInGameBattle.h"

namespace Morvane::Template {

REGISTER_BOT_DECISION(PvpBattlePoint, PvpBattlePointDecision)
REGISTER_BOT_PARAMETERS(PvpBattlePointDecisionParameters)

PvpBattlePointDecision::PvpBattlePointDecision(std::shared_ptr<BotDecisionParametersBase> parameters, int priority)
    : BotDecisionBase(parameters, priority)
    , _params(Require<PvpBattlePointDecisionParameters>("PvpBattlePointDecision", parameters))
{
    // Each action is added at most once per collection, so the list does not outgrow this.
    _candidateActions.reserve(PvpBattlePointService::ActionCount);
}

PvpBattlePointDecision::~PvpBattlePointDecision() = default;

PvpBattlePointService* PvpBattlePointDecision::ResolveService(const BotContext& context)
{
    // A missing table is not remembered, so a later call tries again; once built, the service
    // stays for the life of the decision.
    if (!_service) {
        const auto table = context.SpecManager ? context.SpecManager->GetSpecData<SpecData_PvPInGameBattle>() : nullptr;
        if (!table)
            return nullptr;
        _service = std::make_unique<PvpBattlePointService>(table);
    }
    return _service.get();
}

bool PvpBattlePointDecision::CanExecute(BotContext& context)
{
    if (!context.SpecManager || !context.IsPvp)
        return false;
    const float now = BotContext::Now();
    const float delay = _params->InitialDelay();
    // Zero or a negative delay switches the opening wait off.
    if (delay > 0 && now - context.Memory.GameStartTime < delay)
        return false;
    if (now - context.Memory.LastBattlePointActionTime < _params->DecisionCooldown())
        return false;
    if (!(context.Random.Uniform() < _params->UseChancePerTick()))
        return false;
    // Collecting comes last because it queries the service for every weighted action.
    return CollectCandidateActions(context) > 0;
}

int PvpBattlePointDecision::CollectCandidateActions(BotContext& context)
{
    _candidateActions.clear();
    PvpBattlePointService* service = ResolveService(context);
    if (!service)
        return 0;
    for (int action = 0; action < PvpBattlePointService::ActionCount; ++action) {
        // Dropping weights of 0 or less keeps the total positive for the weighted draw.
        if (_params->GetActionWeight(action) <= 0 || !service->CanUse(action, context.PlayerIndex))
            continue;
        // Buffs need no rival lane but wait for enough threat; other actions need at least one
        // lane they can strike.
        if (PvpBattlePointService::IsBuff(action)) {
            if (context.Perception.ThreatLevel() < _params->StunThreatLevel())
                continue;
        } else if (!_targetPicker.HasTarget(*service, action, context.PlayerIndex)) {
            continue;
        }
        _candidateActions.push_back(action);
    }
    return static_cast<int>(_candidateActions.size());
}

int PvpBattlePointDecision::PickActionByWeight(BotContext& context) const
{
    float total = 0.0f;
    for (const int action : _candidateActions)
        total += _params->GetActionWeight(action);
    if (total <= 0 || _candidateActions.empty())
        return -1;
    // With weights 2 and 3 the total is 5: a uniform 0.3 gives 1.5, which the first weight uses
    // up, while 0.6 gives 3, leaves 1 after the first and falls to the second.
    float roll = total * context.Random.Uniform();
    for (const int action : _candidateActions) {
        roll -= _params->GetActionWeight(action);
        if (roll <= 0)
            return action;
    }
    // Rounding in the subtractions can leave a tiny remainder, which goes to the last candidate.
    return _candidateActions.back();
}

void PvpBattlePointDecision::Execute(BotContext& context)
{
    // A count above 0 also proves that _service exists, which the dereference below depends on.
    if (CollectCandidateActions(context) == 0)
        return;
    const int action = PickActionByWeight(context);
    if (action < 0)
        return;
    const SpecRow<PvPInGameBattleData> row = _service->GetData(action);
    if (!row)
        return;
    // A buff is aimed at the bot's own index; the picker answers -1 if no lane can be struck.
    const int target = PvpBattlePointService::IsBuff(action) ? context.PlayerIndex
                                                             : _targetPicker.Pick(context, *_service, *_params, action);
    if (target < 0)
        return;
    BotCommandBridge::SubmitPvpBattlePoint(context.PlayerIndex, static_cast<uint8_t>(action), target, row->BattlePts,
        row->BattlePtsIncrease, DeterministicFP::FromFloat(row->value));
    // Stamped only once a command was submitted, so an attempt dropped above does not use up the
    // cooldown.
    context.Memory.LastBattlePointActionTime = BotContext::Now();
}

} // namespace Morvane::Template
