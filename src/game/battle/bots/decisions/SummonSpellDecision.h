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
    /// The coin reserve is let go: another player's board showed its first spell `ReserveReleaseAfterSeconds` or more
    /// after this decision's first turn, or none had by `ReserveReleaseAloneAfterSeconds` when that is set, and fewer
    /// than `ReserveReleaseSummons` summons were made past the reserve since. A partner that saves for the coin of the
    /// player's kills spends its savings for a player who began late, whose kills would come after the lanes reached
    /// the gate.
    bool IsReserveReleased(const BotContext& context);

private:
    std::shared_ptr<SummonSpellDecisionParameters> _params;
    BotCapReliefSeller _capSeller;
    /// Bot time of this decision's first turn, and of the first turn on which another player's board showed a spell;
    /// below 0 until then.
    float _firstTurnAt = -1.0f;
    float _otherBoardSeenAt = -1.0f;
    /// Summons made past the reserve, and whether the summon about to execute is one.
    int _releasedSummons = 0;
    bool _pastReserve = false;
};

} // namespace Morvane::Template
