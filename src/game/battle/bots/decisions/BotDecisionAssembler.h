#pragma once

#include "game/battle/bots/decisions/IBotDecision.h"

#include <memory>
#include <vector>

namespace Morvane::Template {

class BotContext;

/// Builds, at the bot's start, the ordered decision list of its profile and the plans the decisions consult. Runs
/// after the persona has set the preferred heroes and the play type.
class BotDecisionAssembler final {
public:
    explicit BotDecisionAssembler(BotContext& context)
        : _context(context)
    {
    }

    /// The enabled entries that have parameters, created and sorted stably by priority (equal priorities keep
    /// their authored order). An attack persona's hero summon takes the play type's priority.
    void BuildDecisions(std::vector<std::unique_ptr<IBotDecision>>& list) const;
    /// The spells of the recipes of the heroes the bot wants, with the most copies any one of them needs.
    void BuildProtectedSpellIndices() const;
    /// The move governor and home-cell planner, always, handed the parameters of the last enabled captain-move and
    /// hero-move entries (either may be missing).
    void BuildMoveRestraint() const;
    /// Co-op only, and only with a strategy profile. The opening needs an enabled summon-chance upgrade and no
    /// replay script.
    void BuildCoopStrategy(bool hasReplayScript) const;

private:
    void ReserveRecipe(int heroIndex) const;
    template <typename T> std::shared_ptr<T> LastEnabledParameters() const;

    BotContext& _context;
};

} // namespace Morvane::Template
