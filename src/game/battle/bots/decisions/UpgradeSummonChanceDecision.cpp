/*
 * Buys summon-chance levels under one of two regimes. Normally a purchase waits for the cooldown,
 * stops at the target level, passes a chance that depends on the current level, and leaves a
 * reserve. While the co-op strategy forces the upgrade, only affordability counts. A purchase also
 * updates the spell summon level in the bot's inventory.
 */
#include "game/battle/bots/decisions/UpgradeSummonChanceDecision.h"

#include "game/battle/bots/BotContext.h"
#include "game/battle/bots/decisions/BotDecisionFactory.h"
#include "game/battle/bots/decisions/BotUpgradeHelper.h"
#include "game/battle/bots/strategy/BotCoopStrategy.h"

namespace Morvane::Template {

REGISTER_BOT_DECISION(UpgradeSummonChance, UpgradeSummonChanceDecision)
REGISTER_BOT_PARAMETERS(UpgradeSummonChanceDecisionParameters)

UpgradeSummonChanceDecision::UpgradeSummonChanceDecision(
    std::shared_ptr<BotDecisionParametersBase> parameters, int priority)
    : BotDecisionBase(parameters, priority)
    , _params(Require<UpgradeSummonChanceDecisionParameters>("UpgradeSummonChanceDecision", parameters))
{
}

bool UpgradeSummonChanceDecision::IsCoopSaving(BotContext& context)
{
    // Without a co-op strategy this is false, and the ordinary gates apply.
    return context.CoopStrategy && context.CoopStrategy->ForcesSummonChanceUpgrade(context);
}

int64_t UpgradeSummonChanceDecision::Reserve(BotContext& context) const
{
    // The reserve drops to 0 while the strategy forces the upgrade, and the check and the purchase
    // both ask here, so each applies the same rule.
    return IsCoopSaving(context) ? 0 : _params->CurrencyReserveAmount();
}

bool UpgradeSummonChanceDecision::CanExecute(BotContext& context)
{
    if (!context.SpecManager)
        return false;
    if (!IsCoopSaving(context)) {
        if (BotContext::Now() - context.Memory.LastUpgradeSummonChanceTime < _params->DecisionCooldown())
            return false;
        const UpgradeTargetSettings& target = _params->TargetSettings();
        const int level = context.Inventory.GetUpgradeLevel(TargetType);
        if (target.HasReachedTarget(level))
            return false;
        // The chance per tick is adjusted by an intensity worked out from the current level, so it
        // has to be computed anew on each turn.
        const float chance
            = target.GetEffectiveChance(_params->UpgradeChancePerTick(), target.EvaluateIntensity(level));
        if (!(context.Random.Uniform() < chance))
            return false;
    }
    return BotUpgradeHelper::CanAffordUpgrade(context, TargetType, Reserve(context));
}

void UpgradeSummonChanceDecision::Execute(BotContext& context)
{
    if (!BotUpgradeHelper::TryExecuteUpgrade(context, TargetType, Reserve(context)))
        return;
    context.Memory.LastUpgradeSummonChanceTime = BotContext::Now();
    // Read after the purchase, so that the summon level follows the upgrade level the inventory
    // now holds.
    context.Inventory.SetSpellSummonLevel(context.Inventory.GetUpgradeLevel(TargetType));
}

} // namespace Morvane::Template
