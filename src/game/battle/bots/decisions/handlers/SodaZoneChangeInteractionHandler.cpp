/*
 * Replays a soda zone change on the live skill and refuses to start one by itself. The recorded
 * result and payload go to the skill, and the cost is paid only once the skill has accepted them.
 */
#include "game/battle/bots/decisions/handlers/SodaZoneChangeInteractionHandler.h"

#include "game/battle/bots/BotContext.h"
#include "game/battle/bots/BotHeroResolver.h"
#include "game/battle/bots/BotInteractionSkillCache.h"
#include "game/battle/bots/replay/BotReplayCostPayer.h"
#include "game/battle/skills/impl/RandomSodaThrowSkill.h"

namespace Morvane::Template {

bool SodaZoneChangeInteractionHandler::Matches(EHeroInteractionType type) const
{
    return type == EHeroInteractionType::SodaZoneChange;
}

bool SodaZoneChangeInteractionHandler::CanHandle(
    BotContext&, const HeroSnapshot&, const BotInteractionEntry&, const HeroInteractionDecisionParameters&) const
{
    // This constant refusal is what keeps the change out of the bot's own choices.
    return false;
}

void SodaZoneChangeInteractionHandler::Execute(
    BotContext&, const HeroSnapshot&, const BotInteractionEntry&, const HeroInteractionDecisionParameters&) const
{
}

bool SodaZoneChangeInteractionHandler::ExecuteForced(BotContext& context, const HeroSnapshot& hero,
    const BotInteractionEntry& entry, const HeroInteractionDecisionParameters&, int forcedResult,
    int forcedPayload) const
{
    const auto skill = BotHeroResolver::ResolveSkill<RandomSodaThrowSkill>(hero.Entity);
    // A payload of 1 is passed on as true, any other value as false. A hero without the skill, or
    // a change the skill turns down, ends here with nothing paid.
    if (!skill || !skill->TryReplayChange(forcedResult, forcedPayload == 1))
        return false;
    BotReplayCostPayer::PayAvailable(context, EResourceKind::MagicStone, entry.MagicStoneCost);
    return true;
}

} // namespace Morvane::Template
