#pragma once

#include "game/battle/bots/decisions/handlers/IBotInteractionHandler.h"

namespace Morvane::Template {

/// The hammer's paid enhancement, which may destroy it; never used when the assumed destroy chance exceeds the bot's
/// tolerance.
class HammerEnhanceInteractionHandler final : public BotInteractionHandlerBase {
public:
    bool Matches(EHeroInteractionType type) const override;
    bool CanHandle(BotContext& context, const HeroSnapshot& hero, const BotInteractionEntry& entry,
        const HeroInteractionDecisionParameters& parameters) const override;
    void Execute(BotContext& context, const HeroSnapshot& hero, const BotInteractionEntry& entry,
        const HeroInteractionDecisionParameters& parameters) const override;
    bool ExecuteForced(BotContext& context, const HeroSnapshot& hero, const BotInteractionEntry& entry,
        const HeroInteractionDecisionParameters& parameters, int forcedResult, int forcedPayload) const override;
};

} // namespace Morvane::Template
