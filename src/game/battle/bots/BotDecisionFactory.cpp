/*
 * Settles a decision's priority, constructs the class that matches its type and sets the
 * intelligence gate before handing it over as an IBotDecision.
 */
#include "game/battle/bots/BotDecisionFactory.h"

#include "game/battle/bots/MergeSpellDecision.h"
#include "game/battle/bots/SummonSpellDecision.h"

#include <fmt/format.h>
#include <stdexcept>

namespace Morvane::Template {

std::unique_ptr<IBotDecision> BotDecisionFactory::Create(BotDecisionType type,
    const std::shared_ptr<BotDecisionParametersBase>& parameters, int priorityOverride, bool intelligenceGated)
{
    // Zero is a real override; a negative value means none, and the type's enum number then serves
    // as the priority.
    const int priority = priorityOverride >= 0 ? priorityOverride : static_cast<int>(type);
    std::unique_ptr<BotDecisionBase> decision;
    switch (type) {
    case BotDecisionType::SummonSpell:
        decision = std::make_unique<SummonSpellDecision>(parameters, priority);
        break;
    case BotDecisionType::MergeSpell:
        decision = std::make_unique<MergeSpellDecision>(parameters, priority);
        break;
    default:
        throw std::invalid_argument(fmt::format("BotDecisionFactory: 알 수 없는 결정 타입 {}", static_cast<int>(type)));
    }
    decision->SetIntelligenceGated(intelligenceGated);
    return decision;
}

} // namespace Morvane::Template
