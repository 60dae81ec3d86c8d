/*
 * Maps each decision type to a function that builds its decision, then settles the new object's
 * priority and intelligence gate.
 */
#include "game/battle/bots/decisions/BotDecisionFactory.h"

#include <fmt/format.h>
#include <map>
#include <stdexcept>

namespace Morvane::Template {

namespace {

// The map lives inside the function so that it is built on first use. Registrations run while the
// statics of other source files are initialised, in no fixed order between files.
std::map<BotDecisionType, BotDecisionFactory::Maker>& Makers()
{
    static std::map<BotDecisionType, BotDecisionFactory::Maker> makers;
    return makers;
}

} // namespace

bool BotDecisionFactory::Register(BotDecisionType type, Maker maker)
{
    // A second registration for the same type leaves the first in place and returns false.
    return Makers().emplace(type, maker).second;
}

bool BotDecisionFactory::IsRegistered(BotDecisionType type)
{
    return Makers().count(type) > 0;
}

std::unique_ptr<IBotDecision> BotDecisionFactory::Create(BotDecisionType type,
    const std::shared_ptr<BotDecisionParametersBase>& parameters, int priorityOverride, bool intelligenceGated)
{
    const auto found = Makers().find(type);
    if (found == Makers().end())
        throw std::invalid_argument(fmt::format("BotDecisionFactory: 알 수 없는 결정 타입 {}", static_cast<int>(type)));
    const bool isCrisis = type == BotDecisionType::CrisisResponse;
    // A negative override means none, and the type's own number then serves as the priority.
    const int priority = isCrisis ? CrisisPriority : priorityOverride >= 0 ? priorityOverride : static_cast<int>(type);
    std::unique_ptr<BotDecisionBase> decision = found->second(parameters, priority);
    // A crisis response is exempt from the gate even if its entry asks for it.
    decision->SetIntelligenceGated(intelligenceGated && !isCrisis);
    return decision;
}

} // namespace Morvane::Template
