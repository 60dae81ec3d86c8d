#pragma once

#include "game/battle/bots/BotPerception.h"

namespace Morvane::Template {

class BotContext;
class HeroInteractionDecisionParameters;
enum class EHeroInteractionType : int32_t;
struct BotInteractionEntry;

/// One family of hero interactions: whether the bot can use one now, and using it, with commands, ledger, memory and
/// the live skill kept in step.
class IBotInteractionHandler {
public:
    virtual ~IBotInteractionHandler() = default;
    virtual bool Matches(EHeroInteractionType type) const = 0;
    virtual bool CanHandle(BotContext& context, const HeroSnapshot& hero, const BotInteractionEntry& entry,
        const HeroInteractionDecisionParameters& parameters) const
        = 0;
    virtual void Execute(BotContext& context, const HeroSnapshot& hero, const BotInteractionEntry& entry,
        const HeroInteractionDecisionParameters& parameters) const
        = 0;
    /// Reproduces a recorded interaction with its outcome forced.
    virtual bool ExecuteForced(BotContext& context, const HeroSnapshot& hero, const BotInteractionEntry& entry,
        const HeroInteractionDecisionParameters& parameters, int forcedResult, int forcedPayload) const
        = 0;
};

/// The handlers' shared part: by default a forced interaction is an ordinary one that must be possible.
class BotInteractionHandlerBase : public IBotInteractionHandler {
public:
    bool ExecuteForced(BotContext& context, const HeroSnapshot& hero, const BotInteractionEntry& entry,
        const HeroInteractionDecisionParameters& parameters, int, int) const override
    {
        if (!CanHandle(context, hero, entry, parameters))
            return false;
        Execute(context, hero, entry, parameters);
        return true;
    }

protected:
    /// Hammer and flame levels stop at the entry's maximum, or at the configured cap when that is lower.
    static bool IsAtLevelCap(const BotContext& context, const HeroSnapshot& hero, const BotInteractionEntry& entry,
        const HeroInteractionDecisionParameters& parameters);
    /// Spends in the ledger and sends the spend; nothing for a cost of 0 or less.
    static void PayMagicStone(BotContext& context, int cost);
};

} // namespace Morvane::Template
