#pragma once

#include "game/battle/bots/config/BotDecisionType.h"
#include "game/battle/bots/decisions/BotDecisionBase.h"
#include "game/battle/bots/decisions/IBotDecision.h"

#include <limits>
#include <memory>

namespace Morvane::Template {

class BotDecisionParametersBase;

/// Turns a profile's decision entry into its decision object. Each decision class makes itself known for its type
/// with `REGISTER_BOT_DECISION` in its own source file.
class BotDecisionFactory final {
public:
    /// The priority of a crisis response, whatever its entry says: it always runs first.
    static constexpr int CrisisPriority = std::numeric_limits<int>::min();

    /// Throws `std::invalid_argument` for a type without a decision class, `std::bad_cast` for parameters of another
    /// class and `std::logic_error` without parameters.
    static std::unique_ptr<IBotDecision> Create(BotDecisionType type,
        const std::shared_ptr<BotDecisionParametersBase>& parameters, int priorityOverride, bool intelligenceGated);

    using Maker = std::unique_ptr<BotDecisionBase> (*)(std::shared_ptr<BotDecisionParametersBase>, int priority);
    static bool Register(BotDecisionType type, Maker maker);
    static bool IsRegistered(BotDecisionType type);
    template <typename T>
    static std::unique_ptr<BotDecisionBase> Make(std::shared_ptr<BotDecisionParametersBase> parameters, int priority)
    {
        return std::make_unique<T>(std::move(parameters), priority);
    }
};

/// Registers the decision class of a type, once, in the class's own source file.
#define REGISTER_BOT_DECISION(Type, Class)                                                                             \
    namespace {                                                                                                        \
    [[maybe_unused]] const bool BotDecisionRegistered_##Class = ::Morvane::Template::BotDecisionFactory::Register(     \
        ::Morvane::Template::BotDecisionType::Type, &::Morvane::Template::BotDecisionFactory::Make<Class>);            \
    }

} // namespace Morvane::Template
