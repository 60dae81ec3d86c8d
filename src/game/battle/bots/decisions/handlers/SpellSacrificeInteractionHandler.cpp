/*
 * Trades one copy of a material spell for a sacrifice stack. CanHandle guards a reserve of copies,
 * while ExecuteForced asks just for one copy and then runs Execute itself. Execute touches three
 * places in turn: the bot's inventory, the simulation's board and the hero's skill.
 */
#include "game/battle/bots/decisions/handlers/SpellSacrificeInteractionHandler.h"

#include "game/battle/bots/BotCommandBridge.h"
#include "game/battle/bots/BotContext.h"
#include "game/battle/bots/BotHeroResolver.h"
#include "game/battle/bots/BotInteractionSkillCache.h"
#include "game/battle/bots/config/HeroInteractionDecisionParameters.h"
#include "game/battle/skills/impl/SpellSacrificeSkill.h"

namespace Morvane::Template {

bool SpellSacrificeInteractionHandler::Matches(EHeroInteractionType type) const
{
    return type == EHeroInteractionType::SpellSacrifice;
}

bool SpellSacrificeInteractionHandler::CanHandle(BotContext& context, const HeroSnapshot&,
    const BotInteractionEntry& entry, const HeroInteractionDecisionParameters& parameters) const
{
    // The comparison is strict so that the reserve survives the trade: with 2 copies to keep,
    // holding 2 is refused and holding 3 leaves 2.
    return entry.MaterialSpellIndex >= 1
        && context.Inventory.GetSpellCount(entry.MaterialSpellIndex) > parameters.SacrificeKeepSpellCount();
}

void SpellSacrificeInteractionHandler::Execute(BotContext& context, const HeroSnapshot& hero,
    const BotInteractionEntry& entry, const HeroInteractionDecisionParameters&) const
{
    context.Inventory.RemoveSpell(entry.MaterialSpellIndex, 1);
    // A sale for nothing takes the copy off the board.
    BotCommandBridge::SubmitSpellSell(context.PlayerIndex, entry.MaterialSpellIndex, 1, 0, 0);
    if (const auto skill = BotHeroResolver::ResolveSkill<SpellSacrificeSkill>(hero.Entity))
        skill->ApplyBotSacrifice(1);
}

bool SpellSacrificeInteractionHandler::ExecuteForced(BotContext& context, const HeroSnapshot& hero,
    const BotInteractionEntry& entry, const HeroInteractionDecisionParameters& parameters, int, int) const
{
    // The reserve is ignored on this path, so even the last copy can go. The refusal comes before
    // anything has changed.
    if (entry.MaterialSpellIndex < 1 || context.Inventory.GetSpellCount(entry.MaterialSpellIndex) < 1)
        return false;
    Execute(context, hero, entry, parameters);
    return true;
}

} // namespace Morvane::Template
