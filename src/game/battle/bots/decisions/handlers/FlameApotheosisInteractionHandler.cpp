/*
 * Fires the flame's ultimate for a bot, spaced by a cooldown that is kept in the bot's memory.
 * `CanHandle` only compares times, and `Execute` restarts the cooldown before it triggers the
 * skill.
 */
#include "game/battle/bots/decisions/handlers/FlameApotheosisInteractionHandler.h"

#include "game/battle/bots/BotContext.h"
#include "game/battle/bots/BotHeroResolver.h"
#include "game/battle/bots/BotInteractionSkillCache.h"
#include "game/battle/bots/config/HeroInteractionDecisionParameters.h"
#include "game/battle/skills/impl/FlameApotheosisSkill.h"

namespace Morvane::Template {

bool FlameApotheosisInteractionHandler::Matches(EHeroInteractionType type) const
{
    return type == EHeroInteractionType::MythicApotheosis;
}

bool FlameApotheosisInteractionHandler::CanHandle(BotContext& context, const HeroSnapshot&, const BotInteractionEntry&,
    const HeroInteractionDecisionParameters& parameters) const
{
    // The bound is inclusive: after a use at 100 with a cooldown of 20, the next is allowed from
    // 120 on.
    return BotContext::Now() >= context.Memory.LastApotheosisTime + parameters.ApotheosisCooldown();
}

void FlameApotheosisInteractionHandler::Execute(BotContext& context, const HeroSnapshot& hero,
    const BotInteractionEntry&, const HeroInteractionDecisionParameters&) const
{
    // The time belongs to the bot and not to the hero, so one use holds back the bot's other
    // heroes too.
    context.Memory.LastApotheosisTime = BotContext::Now();
    if (const auto skill = BotHeroResolver::ResolveSkill<FlameApotheosisSkill>(hero.Entity))
        skill->TriggerBotUltimate();
}

} // namespace Morvane::Template
