/*
 * Turns a hero into another by one of two routes. Overclock takes no payment here and gambles the
 * hero, while the iron transform costs magic stones and has no draw. Both submit commands through
 * the bridge rather than changing the hero directly, and the transform command carries stats
 * computed for the target. A replay follows the same routes, but its outcome comes from the
 * recorded result.
 */
#include "game/battle/bots/decisions/handlers/HeroTransformInteractionHandler.h"

#include "game/battle/bots/BotCommandBridge.h"
#include "game/battle/bots/BotContext.h"
#include "game/battle/bots/BotInteractionSkillCache.h"
#include "game/battle/bots/replay/BotReplayCostPayer.h"
#include "game/battle/rules/stats/HeroSpawnStats.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/hero/SpecData_HeroDef.h"

namespace Morvane::Template {

namespace {
/// The payload of a failed overclock whose hero is summoned again in place.
constexpr int OverclockReviveFlag = 1;
} // namespace

bool HeroTransformInteractionHandler::Matches(EHeroInteractionType type) const
{
    return type == EHeroInteractionType::Overclock || type == EHeroInteractionType::IronManTransform;
}

bool HeroTransformInteractionHandler::CanHandle(BotContext& context, const HeroSnapshot&,
    const BotInteractionEntry& entry, const HeroInteractionDecisionParameters&) const
{
    // Hero indices start at 1 here, so an entry with 0 or less has no target and can't be used.
    if (entry.TargetHeroIdx < 1)
        return false;
    // Only the iron transform has a price to check; an overclock is possible as soon as it has a
    // target.
    return entry.Type != EHeroInteractionType::IronManTransform
        || context.Inventory.EnoughMagicStone(entry.MagicStoneCost);
}

void HeroTransformInteractionHandler::SubmitTransform(BotContext& context, const HeroSnapshot& hero, int targetHeroIdx)
{
    // Without table data the target stays empty, and the return below then leaves the hero as it
    // is.
    const auto heroes = context.SpecManager ? context.SpecManager->GetSpecData<SpecData_HeroDef>() : nullptr;
    const SpecRow<HeroDefData> target = heroes ? heroes->GetHeroData(targetHeroIdx) : SpecRow<HeroDefData> {};
    if (!target)
        return;
    // The stats are built from the target's row and the bot's player index, not from the hero
    // being replaced.
    const HeroSpawnStats stats(*context.StatCalculator, *target, context.PlayerIndex);
    BotCommandBridge::SubmitHeroTransform(
        context.PlayerIndex, hero.Entity, target->HeroIdx, target->DefaultSkillIndex, stats);
}

void HeroTransformInteractionHandler::Execute(BotContext& context, const HeroSnapshot& hero,
    const BotInteractionEntry& entry, const HeroInteractionDecisionParameters&) const
{
    if (entry.Type == EHeroInteractionType::Overclock) {
        // The comparison is strict: with a success chance of 0.5, a draw of 0.49 transforms the
        // hero and a draw of 0.5 removes it.
        if (context.Random.Uniform() < entry.SuccessChance)
            SubmitTransform(context, hero, entry.TargetHeroIdx);
        else
            BotCommandBridge::SubmitHeroDespawn(context.PlayerIndex, hero.Entity);
        return;
    }
    PayMagicStone(context, entry.MagicStoneCost);
    SubmitTransform(context, hero, entry.TargetHeroIdx);
}

bool HeroTransformInteractionHandler::ExecuteForced(BotContext& context, const HeroSnapshot& hero,
    const BotInteractionEntry& entry, const HeroInteractionDecisionParameters&, int forcedResult,
    int forcedPayload) const
{
    if (entry.TargetHeroIdx < 1)
        return false;
    if (entry.Type == EHeroInteractionType::IronManTransform) {
        BotReplayCostPayer::PayAvailable(context, EResourceKind::MagicStone, entry.MagicStoneCost);
        // The iron transform ignores the forced result and payload, as it has just one outcome.
        SubmitTransform(context, hero, entry.TargetHeroIdx);
        return true;
    }
    // Result 0 is a success. Otherwise the payload decides: with the revive flag the hero is
    // transformed into its own index, which puts it back in place, and without it the hero is
    // despawned.
    if (forcedResult == 0)
        SubmitTransform(context, hero, entry.TargetHeroIdx);
    else if (forcedPayload == OverclockReviveFlag)
        SubmitTransform(context, hero, hero.HeroIndex);
    else
        BotCommandBridge::SubmitHeroDespawn(context.PlayerIndex, hero.Entity);
    return true;
}

} // namespace Morvane::Template
