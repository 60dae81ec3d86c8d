#pragma once

#include "game/battle/bots/config/SummonSpellDecisionParameters.h"
#include "game/battle/bots/decisions/BotCapReliefSeller.h"
#include "game/battle/bots/decisions/BotDecisionBase.h"

namespace Morvane::Template {

/// Spends coin on a random spell as the summon button does; on a full board sells one low spell instead, unless a
/// merge can free space.
class SummonSpellDecision final : public BotDecisionBase {
public:
    SummonSpellDecision(std::shared_ptr<BotDecisionParametersBase> parameters, int priority);

    std::string Name() const override { return "SummonSpell"; }
    bool CanExecute(BotContext& context) override;
    void Execute(BotContext& context) override;

    /// The summon chance of one tick.
    float ComputeEffectiveChance(const BotContext& context) const;
    /// The coin left after a summon covers what the suppressing upgrade saves for.
    bool HasSavingBudget(const BotContext& context) const;

private:
    std::shared_ptr<SummonSpellDecisionParameters> _params;
    BotCapReliefSeller _capSeller;
};

} // namespace Morvane::Template
