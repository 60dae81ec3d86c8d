#pragma once

#include "game/battle/bots/config/UpgradeSummonChanceDecisionParameters.h"
#include "game/battle/bots/decisions/BotDecisionBase.h"
#include "game/tables/ingame/SpecData_InGameUpgrade.h"

namespace Morvane::Template {

/// Buys summon-chance levels, eagerly at first and more calmly as the target level nears; a co-op strategy that is
/// saving for it buys without cooldown, chance or reserve.
class UpgradeSummonChanceDecision final : public BotDecisionBase {
public:
    static constexpr EInGameUpgradeType TargetType = EInGameUpgradeType::UpgradeSummonLevel;

    UpgradeSummonChanceDecision(std::shared_ptr<BotDecisionParametersBase> parameters, int priority);

    std::string Name() const override { return "UpgradeSummonChance"; }
    bool CanExecute(BotContext& context) override;
    void Execute(BotContext& context) override;

private:
    static bool IsCoopSaving(BotContext& context);
    int64_t Reserve(BotContext& context) const;

    std::shared_ptr<UpgradeSummonChanceDecisionParameters> _params;
};

} // namespace Morvane::Template
