/*
 * Buys hero levels in two steps: a check that gates on cooldown, chance and affordability, then a
 * purchase made with the same reserve. The two steps share the time of the last purchase, kept in
 * the bot's memory, which moves only when a purchase goes through.
 */
#include "game/battle/bots/decisions/UpgradeHeroDecision.h"

#include "game/battle/bots/BotContext.h"
#include "game/battle/bots/decisions/BotDecisionFactory.h"
#include "game/battle/bots/decisions/BotUpgradeHelper.h"

namespace Morvane::Template {

REGISTER_BOT_DECISION(UpgradeHero, UpgradeHeroDecision)
REGISTER_BOT_PARAMETERS(UpgradeHeroDecisionParameters)

UpgradeHeroDecision::UpgradeHeroDecision(std::shared_ptr<BotDecisionParametersBase> parameters, int priority)
    : BotDecisionBase(parameters, priority)
    , _params(Require<UpgradeHeroDecisionParameters>("UpgradeHeroDecision", parameters))
{
}

bool UpgradeHeroDecision::CanExecute(BotContext& context)
{
    if (!context.SpecManager || BotContext::Now() - context.Memory.LastUpgradeHeroTime < _params->DecisionCooldown())
        return false;
    // The draw comes after the cooldown test, so a turn still on cooldown takes no random number
    // from the bot's stream.
    if (!(context.Random.Uniform() < _params->UpgradeChancePerTick()))
        return false;
    return BotUpgradeHelper::CanAffordUpgrade(context, TargetType, _params->CurrencyReserveAmount());
}

void UpgradeHeroDecision::Execute(BotContext& context)
{
    // A failed purchase leaves the time alone, so it starts no cooldown.
    if (BotUpgradeHelper::TryExecuteUpgrade(context, TargetType, _params->CurrencyReserveAmount()))
        context.Memory.LastUpgradeHeroTime = BotContext::Now();
}

} // namespace Morvane::Template
