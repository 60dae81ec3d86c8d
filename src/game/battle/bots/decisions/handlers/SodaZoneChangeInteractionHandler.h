/*
 * Declares the handler for the soda zone's change, whose working path is the forced one.
 */
#pragma once

#include "game/battle/bots/decisions/handlers/IBotInteractionHandler.h"

namespace Morvane::Template {

/// The soda zone's change: never chosen by the bot itself, only replayed.
class SodaZoneChangeInteractionHandler final : public BotInteractionHandlerBase {
public:
    bool Matches(EHeroInteractionType type) const override;
    bool CanHandle(BotContext& context, const HeroSnapshot& hero, const BotInteractionEntry& entry,
        const HeroInteractionDecisionParameters& parameters) const override;
    // Does nothing; the change itself is made in `ExecuteForced`.
    void Execute(BotContext& context, const HeroSnapshot& hero, const BotInteractionEntry& entry,
        const HeroInteractionDecisionParameters& parameters) const override;
    // This override is needed because the base's default asks `CanHandle` first, which is false
    // here, and so would turn down each replay.
    bool ExecuteForced(BotContext& context, const HeroSnapshot& hero, const BotInteractionEntry& entry,
        const HeroInteractionDecisionParameters& parameters, int forcedResult, int forcedPayload) const override;
};

} // namespace Morvane::Template
