/*
 * Raises a flame's level for magic stones, by the bot's choice or as a forced replay. Both ways
 * respect the level cap, pay first and then go through one shared step, which counts the level in
 * the bot's memory and applies it to the live skill. They differ in how they treat the cost.
 */
#include "game/battle/bots/decisions/handlers/FlameUpgradeInteractionHandler.h"

#include "game/battle/bots/BotContext.h"
#include "game/battle/bots/BotHeroResolver.h"
#include "game/battle/bots/BotInteractionSkillCache.h"
#include "game/battle/bots/decisions/BotHeroKey.h"
#include "game/battle/bots/replay/BotReplayCostPayer.h"
#include "game/battle/skills/impl/FlameUpgradeSkill.h"

namespace Morvane::Template {

namespace {

// Memory and skill have to move together, since the level cap is judged by the count in memory and
// not by the skill.
void Upgrade(BotContext& context, const HeroSnapshot& hero)
{
    context.Memory.IncrementHeroEnhanceLevel(BotHeroKey(hero.Entity));
    if (const auto skill = BotHeroResolver::ResolveSkill<FlameUpgradeSkill>(hero.Entity))
        skill->ApplyBotUpgrade();
}

} // namespace

bool FlameUpgradeInteractionHandler::Matches(EHeroInteractionType type) const
{
    return type == EHeroInteractionType::FlameUpgrade;
}

bool FlameUpgradeInteractionHandler::CanHandle(BotContext& context, const HeroSnapshot& hero,
    const BotInteractionEntry& entry, const HeroInteractionDecisionParameters& parameters) const
{
    // A cost below 1 counts as free and skips the stone check.
    return !IsAtLevelCap(context, hero, entry, parameters)
        && (entry.MagicStoneCost < 1 || context.Inventory.EnoughMagicStone(entry.MagicStoneCost));
}

void FlameUpgradeInteractionHandler::Execute(BotContext& context, const HeroSnapshot& hero,
    const BotInteractionEntry& entry, const HeroInteractionDecisionParameters&) const
{
    PayMagicStone(context, entry.MagicStoneCost);
    Upgrade(context, hero);
}

bool FlameUpgradeInteractionHandler::ExecuteForced(BotContext& context, const HeroSnapshot& hero,
    const BotInteractionEntry& entry, const HeroInteractionDecisionParameters& parameters, int, int) const
{
    // Only the cap can refuse a forced upgrade; unlike `CanHandle`, this doesn't ask whether the
    // stones suffice.
    if (IsAtLevelCap(context, hero, entry, parameters))
        return false;
    BotReplayCostPayer::PayAvailable(context, EResourceKind::MagicStone, entry.MagicStoneCost);
    Upgrade(context, hero);
    return true;
}

} // namespace Morvane::Template
