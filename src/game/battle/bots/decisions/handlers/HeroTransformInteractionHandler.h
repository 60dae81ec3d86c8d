#pragma once

#include "game/battle/bots/decisions/handlers/IBotInteractionHandler.h"

namespace Morvane::Template {

/// Overclock (a chance to transform, else the hero is lost) and the paid iron transform.
class HeroTransformInteractionHandler final : public BotInteractionHandlerBase {
public:
    bool Matches(EHeroInteractionType type) const override;
    bool CanHandle(BotContext& context, const HeroSnapshot& hero, const BotInteractionEntry& entry,
        const HeroInteractionDecisionParameters& parameters) const override;
    void Execute(BotContext& context, const HeroSnapshot& hero, const BotInteractionEntry& entry,
        const HeroInteractionDecisionParameters& parameters) const override;
    bool ExecuteForced(BotContext& context, const HeroSnapshot& hero, const BotInteractionEntry& entry,
        const HeroInteractionDecisionParameters& parameters, int forcedResult, int forcedPayload) const override;

    /// Transforms the hero into the target's table row; nothing for a target without one.
    static void SubmitTransform(BotContext& context, const HeroSnapshot& hero, int targetHeroIdx);
};

} // namespace Morvane::Template
