/*
 * Declares the decision that buys hero levels: `CanExecute` gates a turn and `Execute` makes the
 * purchase.
 */
#pragma once

#include "game/battle/bots/config/UpgradeHeroDecisionParameters.h"
#include "game/battle/bots/decisions/BotDecisionBase.h"
#include "game/tables/ingame/SpecData_InGameUpgrade.h"

namespace Morvane::Template {

/// Buys hero levels, with its own cooldown, chance and reserve.
class UpgradeHeroDecision final : public BotDecisionBase {
public:
    // The affordability check and the purchase both use this constant, so they can't disagree on
    // which upgrade they mean.
    static constexpr EInGameUpgradeType TargetType = EInGameUpgradeType::UpgradeHero;

    UpgradeHeroDecision(std::shared_ptr<BotDecisionParametersBase> parameters, int priority);

    std::string Name() const override { return "UpgradeHero"; }
    bool CanExecute(BotContext& context) override;
    void Execute(BotContext& context) override;

private:
    std::shared_ptr<UpgradeHeroDecisionParameters> _params;
};

} // namespace Morvane::Template
