#pragma once

#include "game/battle/bots/config/BountySummonDecisionParameters.h"
#include "game/battle/bots/decisions/BotDecisionBase.h"
#include "game/battle/rules/economy/BountyRules.h"
#include "game/tables/enums/EDifficultyLevel.h"

#include <vector>

namespace Morvane::Template {

/// Calls the stage's bounty enemies onto the bot's side in co-op, group by group, at each group's current level.
class BountySummonDecision final : public BotDecisionBase {
public:
    BountySummonDecision(std::shared_ptr<BotDecisionParametersBase> parameters, int priority);

    std::string Name() const override { return "BountySummon"; }
    bool CanExecute(BotContext& context) override;
    void Execute(BotContext& context) override;

    /// The shared start of both bounty decisions and the battle-point one: delay, cooldown and chance.
    static bool PassesCommonGate(BotContext& context, float initialDelay, float cooldown, float chance);
    const std::vector<BountyGroup>& Groups() const { return _groups; }
    void BuildGroups(BotContext& context);
    /// A group index, or -1.
    int PickGroupIndex(BotContext& context) const;

private:
    int PickGroupByLevel(BotContext& context, bool highest) const;
    int ResolveCurrentLevel(const BotContext& context, int groupIndex) const;
    static EDifficultyLevel GetCurrentDifficulty();

    std::shared_ptr<BountySummonDecisionParameters> _params;
    std::vector<BountyGroup> _groups;
    EDifficultyLevel _cachedDifficulty = EDifficultyLevel::None;
};

} // namespace Morvane::Template
