/*
 * Fills the caller's list from the profile's enabled entries, letting BotDecisionFactory create
 * each decision, then sorts it in place so that the lowest priority number comes first.
 */
#include "game/battle/bots/BotDecisionAssembler.h"

#include "game/battle/bots/BotContext.h"
#include "game/battle/bots/BotDecisionFactory.h"

namespace Morvane::Template {

void BotDecisionAssembler::BuildDecisions(std::vector<std::unique_ptr<IBotDecision>>& list) const
{
    list.clear();
    for (const BotBehaviorProfile::DecisionEntry& entry : _context.Profile.EnabledDecisions()) {
        if (!entry.IsEnabled() || !entry.Parameters())
            continue;
        list.push_back(BotDecisionFactory::Create(
            entry.DecisionType(), entry.Parameters(), entry.PriorityOverride(), entry.IntelligenceGated()));
    }
    // Insertion sort: an element moves left only past strictly greater priorities.
    for (size_t i = 1; i < list.size(); ++i) {
        // The comparison has to stay strict: priorities 30, 10, 10 end as 10, 10, 30 with the two
        // tens in authored order.
        for (size_t j = i; j > 0 && list[j - 1]->Priority() > list[j]->Priority(); --j)
            std::swap(list[j - 1], list[j]);
    }
}

} // namespace Morvane::Template
