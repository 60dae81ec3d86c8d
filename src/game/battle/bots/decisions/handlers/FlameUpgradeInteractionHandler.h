/*
 * Declares the handler for the flame's paid upgrade, both chosen and replayed.
 */
#pragma once

#include "game/battle/bots/decisions/handlers/IBotInteractionHandler.h"

namespace Morvane::Template {

/// The flame's paid upgrade, level by level up to its cap.
class FlameUpgradeInteractionHandler final : public BotInteractionHandlerBase {
public:
    bool Matches(EHeroInteractionType type) const override;
    bool CanHandle(BotContext& context, const HeroSnapshot& hero, const BotInteractionEntry& entry,
        const HeroInteractionDecisionParameters& parameters) const override;
    void Execute(BotContext& context, const HeroSnapshot& hero, const BotInteractionEntry& entry,
        const HeroInteractionDecisionParameters& parameters) const override;
    // Replaces the base's default, which would demand that `CanHandle` agrees. Here a replay is
    // turned down only at the level cap, and the forced result and payload are ignored, as the
    // upgrade has a single outcome.
    bool ExecuteForced(BotContext& context, const HeroSnapshot& hero, const BotInteractionEntry& entry,
        const HeroInteractionDecisionParameters& parameters, int forcedResult, int forcedPayload) const override;
};

} // namespace Morvane::Template
