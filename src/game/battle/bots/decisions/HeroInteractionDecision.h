#pragma once

#include "game/battle/bots/BotInteractionSkillCache.h"
#include "game/battle/bots/BotPerception.h"
#include "game/battle/bots/config/HeroInteractionDecisionParameters.h"
#include "game/battle/bots/decisions/BotDecisionBase.h"
#include "game/battle/bots/decisions/handlers/IBotInteractionHandler.h"

#include <array>
#include <memory>
#include <optional>

namespace Morvane::Template {

struct HeroDefData;

/// Uses the active choices of the bot's heroes' skills: picks a hero whose interaction is ready and allowed, rolls
/// its chance and hands the work to the interaction's handler. Also replays recorded interactions.
class HeroInteractionDecision final : public BotDecisionBase {
public:
    HeroInteractionDecision(std::shared_ptr<BotDecisionParametersBase> parameters, int priority);

    std::string Name() const override { return "HeroInteraction"; }
    bool CanExecute(BotContext& context) override;
    void Execute(BotContext& context) override;

    /// Replays one recorded interaction with its outcome forced. The record names the hero by its base hero, so
    /// the first of the bot's heroes of that base whose row has the skill plays it, whatever form it has taken.
    bool TryExecuteSpecific(BotContext& context, int heroIndex, int skillIndex, int forcedResult, int forcedPayload);
    /// The first handler, in their fixed order, that knows the type; null for none.
    const IBotInteractionHandler* FindHandler(EHeroInteractionType type) const;
    float GetCooldown(int heroIdx) const;

private:
    struct Pick {
        HeroSnapshot Hero;
        BotInteractionEntry Entry;
        const IBotInteractionHandler* Handler = nullptr;
        int HeroKey = 0;
    };

    std::optional<Pick> TryPick(BotContext& context) const;
    bool TryFindInteraction(BotContext& context, const HeroDefData& row, const HeroSnapshot& hero,
        BotInteractionEntry& entry, const IBotInteractionHandler*& handler) const;

    std::shared_ptr<HeroInteractionDecisionParameters> _params;
    std::array<std::unique_ptr<IBotInteractionHandler>, 6> _handlers;
};

} // namespace Morvane::Template
