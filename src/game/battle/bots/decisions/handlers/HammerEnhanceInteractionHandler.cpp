/*
 * Enhances a hammer for coin, with a chance of destroying it. An ordinary use pays, then draws the
 * outcome from the assumed destroy chance; a replay pays and takes the outcome it is given. Both
 * end in the same two helpers, which change the level in the bot's memory and then tell the live
 * skill, so that the two stay in step.
 */
#include "game/battle/bots/decisions/handlers/HammerEnhanceInteractionHandler.h"

#include "game/battle/bots/BotCommandBridge.h"
#include "game/battle/bots/BotContext.h"
#include "game/battle/bots/BotHeroResolver.h"
#include "game/battle/bots/BotInteractionSkillCache.h"
#include "game/battle/bots/config/HeroInteractionDecisionParameters.h"
#include "game/battle/bots/decisions/BotHeroKey.h"
#include "game/battle/bots/replay/BotReplayCostPayer.h"
#include "game/battle/skills/impl/HammerEnhanceSkill.h"

#include <algorithm>

namespace Morvane::Template {

namespace {

void Destroy(BotContext& context, const HeroSnapshot& hero)
{
    // The count is reset under the hero's key, so a later cap check doesn't see the levels of the
    // destroyed hammer.
    context.Memory.ResetHeroEnhanceLevel(BotHeroKey(hero.Entity));
    if (const auto skill = BotHeroResolver::ResolveSkill<HammerEnhanceSkill>(hero.Entity))
        skill->ApplyBotEnhanceDestroy();
}

void Succeed(BotContext& context, const HeroSnapshot& hero, int steps)
{
    // Memory counts one level per call while the skill takes all steps at once, so 3 steps mean
    // three increments and one skill call.
    for (int i = 0; i < steps; ++i)
        context.Memory.IncrementHeroEnhanceLevel(BotHeroKey(hero.Entity));
    if (const auto skill = BotHeroResolver::ResolveSkill<HammerEnhanceSkill>(hero.Entity))
        skill->ApplyBotEnhanceSuccess(steps);
}

} // namespace

bool HammerEnhanceInteractionHandler::Matches(EHeroInteractionType type) const
{
    return type == EHeroInteractionType::HammerEnhance;
}

bool HammerEnhanceInteractionHandler::CanHandle(BotContext& context, const HeroSnapshot& hero,
    const BotInteractionEntry& entry, const HeroInteractionDecisionParameters& parameters) const
{
    // A chance equal to the tolerance is still accepted: 0.25 against 0.25 passes, 0.5 against
    // 0.25 does not.
    if (parameters.HammerAssumedDestroyChance() > parameters.HammerDestroyRiskTolerance()
        || IsAtLevelCap(context, hero, entry, parameters))
        return false;
    const int cost = parameters.HammerEnhanceCostEstimate();
    return cost < 1 || context.Inventory.EnoughCoin(cost);
}

void HammerEnhanceInteractionHandler::Execute(BotContext& context, const HeroSnapshot& hero, const BotInteractionEntry&,
    const HeroInteractionDecisionParameters& parameters) const
{
    const int cost = parameters.HammerEnhanceCostEstimate();
    if (cost > 0) {
        // The coin goes before the draw, so a destroyed hammer costs as much as an enhanced one.
        // The ledger and the command carry the same amount.
        context.Inventory.TrySpendCoin(cost);
        BotCommandBridge::SubmitSpendResource(context.PlayerIndex, static_cast<uint8_t>(EResourceKind::Coin), cost);
    }
    // The single-precision chance is widened to the draw's precision for the comparison.
    const double roll = context.Random.Uniform();
    if (roll < static_cast<double>(parameters.HammerAssumedDestroyChance()))
        Destroy(context, hero);
    else
        Succeed(context, hero, 1);
}

bool HammerEnhanceInteractionHandler::ExecuteForced(BotContext& context, const HeroSnapshot& hero,
    const BotInteractionEntry&, const HeroInteractionDecisionParameters& parameters, int forcedResult,
    int forcedPayload) const
{
    BotReplayCostPayer::PayAvailable(context, EResourceKind::Coin, parameters.HammerEnhanceCostEstimate());
    // Result 2 destroys and 0 succeeds; any other result has paid and changes nothing more. On
    // success the payload is the number of levels, at least 1: a payload of 3 gives three levels,
    // a payload of 0 gives one.
    if (forcedResult == 2)
        Destroy(context, hero);
    else if (forcedResult == 0)
        Succeed(context, hero, std::max(forcedPayload, 1));
    return true;
}

} // namespace Morvane::Template
