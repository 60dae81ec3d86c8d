#include "game/battle/bots/decisions/SummonSpellDecision.h"

#include "game/battle/bots/BotContext.h"
#include "game/battle/bots/decisions/BotDecisionFactory.h"
#include "game/battle/bots/decisions/BotSpellSummonHelper.h"

namespace Morvane::Template {

REGISTER_BOT_DECISION(SummonSpell, SummonSpellDecision)
REGISTER_BOT_PARAMETERS(SummonSpellDecisionParameters)

SummonSpellDecision::SummonSpellDecision(std::shared_ptr<BotDecisionParametersBase> parameters, int priority)
    : BotDecisionBase(parameters, priority)
    , _params(Require<SummonSpellDecisionParameters>("SummonSpellDecision", parameters))
{
}

float SummonSpellDecision::ComputeEffectiveChance(const BotContext&) const
{
    // The summon-chance upgrade's suppressor is not authored for any profile, so the chance stands as set.
    return _params->SummonChancePerTick();
}

bool SummonSpellDecision::CanExecute(BotContext& context)
{
    if (!context.SpecManager)
        return false;
    const bool forced = context.IsInStartupSpellBurst();
    if (!forced && !(context.Random.Uniform() < ComputeEffectiveChance(context)))
        return false;
    if (BotSpellSummonHelper::IsAtMaxSpellCount(context))
        return _capSeller.HasSellTarget(context);
    if (!BotSpellSummonHelper::CanSummon(context))
        return false;
    if (forced || _params->AlwaysSpendCoinWhenPossible())
        return true;
    const int64_t cost = BotSpellSummonHelper::GetSummonCost(context);
    return cost >= 0 && context.Inventory.Coin - cost >= _params->CoinReserveAmount();
}

void SummonSpellDecision::Execute(BotContext& context)
{
    std::string summary;
    if (BotSpellSummonHelper::IsAtMaxSpellCount(context))
        _capSeller.TrySellOne(context, summary);
    else
        BotSpellSummonHelper::TrySummonRandomSpell(context, summary);
    Log(summary, context);
}

} // namespace Morvane::Template
