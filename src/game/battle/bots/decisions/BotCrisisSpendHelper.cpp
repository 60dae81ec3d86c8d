/*
 * Spends a bot's currency in a crisis: upgrades first, bought in passes over SpendTargets, then a
 * few random spells with the coin that is left. Affordability, payment and submission are left to
 * BotUpgradeHelper and BotSpellSummonHelper, called with no reserve, so nothing is held back for
 * later.
 */
#include "game/battle/bots/decisions/BotCrisisSpendHelper.h"

#include "game/battle/bots/BotContext.h"
#include "game/battle/bots/decisions/BotSpellSummonHelper.h"
#include "game/battle/bots/decisions/BotUpgradeHelper.h"
#include "game/battle/bots/strategy/BotCoopStrategy.h"

#include <string>

namespace Morvane::Template {

bool BotCrisisSpendHelper::IsCoopSummonOnly(BotContext& context)
{
    return context.CoopStrategy && context.CoopStrategy->Opening().IsSummonOnly(context);
}

// Mirrors the order of SpendAll without buying: one affordable upgrade is enough, and the summon
// check decides when upgrades are closed or too dear.
bool BotCrisisSpendHelper::HasAnythingToSpend(BotContext& context)
{
    if (!context.SpecManager)
        return false;
    if (!IsCoopSummonOnly(context))
        for (const EInGameUpgradeType type : SpendTargets)
            if (BotUpgradeHelper::CanAffordUpgrade(context, type, 0))
                return true;
    return BotSpellSummonHelper::CanSummon(context);
}

BotCrisisSpendHelper::Spent BotCrisisSpendHelper::SpendAll(BotContext& context)
{
    Spent spent;
    if (!context.SpecManager)
        return spent;
    // The opening's state is asked again before each pass, not between the purchases of one pass.
    while (spent.Upgrades < MaxUpgradesPerTick && !IsCoopSummonOnly(context)) {
        bool boughtAny = false;
        for (const EInGameUpgradeType type : SpendTargets) {
            // The cap can fall in the middle of a pass: with 48 bought, the next pass stops after
            // two more.
            if (spent.Upgrades >= MaxUpgradesPerTick)
                break;
            if (!BotUpgradeHelper::TryExecuteUpgradeCore(context, type, 0, false))
                continue;
            ++spent.Upgrades;
            boughtAny = true;
            // The summon level is also kept apart from the upgrade levels, and the grade roll
            // reads that separate value. Without this copy the summons below would still roll at
            // the old level.
            if (type == EInGameUpgradeType::UpgradeSummonLevel)
                context.Inventory.SetSpellSummonLevel(context.Inventory.GetUpgradeLevel(type));
        }
        if (!boughtAny)
            break;
    }
    std::string summary;
    while (spent.Summons < MaxSpellSummonsPerTick && BotSpellSummonHelper::TrySummonRandomSpell(context, summary))
        ++spent.Summons;
    return spent;
}

} // namespace Morvane::Template
