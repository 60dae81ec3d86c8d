/*
 * Holds the level cap test and the magic stone payment that the interaction handlers share.
 */
#include "game/battle/bots/decisions/handlers/IBotInteractionHandler.h"

#include "game/battle/bots/BotCommandBridge.h"
#include "game/battle/bots/BotContext.h"
#include "game/battle/bots/BotInteractionSkillCache.h"
#include "game/battle/bots/config/HeroInteractionDecisionParameters.h"
#include "game/battle/bots/decisions/BotHeroKey.h"
#include "game/battle/rules/economy/EResourceKind.h"

#include <algorithm>

namespace Morvane::Template {

bool BotInteractionHandlerBase::IsAtLevelCap(const BotContext& context, const HeroSnapshot& hero,
    const BotInteractionEntry& entry, const HeroInteractionDecisionParameters& parameters)
{
    const int configured = parameters.MaxEnhanceLevel();
    // A negative setting means no cap of its own. With an entry maximum of 10, a setting of 6
    // gives 6, 15 gives 10 and -1 gives 10, while 0 allows no level at all.
    const int cap = configured < 0 ? entry.MaxLevel : std::min(entry.MaxLevel, configured);
    return context.Memory.GetHeroEnhanceLevel(BotHeroKey(hero.Entity)) >= cap;
}

void BotInteractionHandlerBase::PayMagicStone(BotContext& context, int cost)
{
    if (cost <= 0)
        return;
    // The ledger is the bot's own count and the command reports the spend, so both must use the
    // same cost.
    context.Inventory.TrySpendMagicStone(cost);
    BotCommandBridge::SubmitSpendResource(context.PlayerIndex, static_cast<uint8_t>(EResourceKind::MagicStone), cost);
}

} // namespace Morvane::Template
