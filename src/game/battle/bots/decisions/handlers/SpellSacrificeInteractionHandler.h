#pragma once

#include "game/battle/bots/decisions/handlers/IBotInteractionHandler.h"

namespace Morvane::Template {

/// Gives one copy of the skill's material spell for a stack, keeping a number of copies.
class SpellSacrificeInteractionHandler final : public BotInteractionHandlerBase {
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
