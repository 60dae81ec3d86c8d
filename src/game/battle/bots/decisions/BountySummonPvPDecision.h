#pragma once

#include "game/battle/bots/config/BountySummonPvPDecisionParameters.h"
#include "game/battle/bots/decisions/BotDecisionBase.h"
#include "game/tables/SpecRow.h"

namespace Morvane::Template {

struct PvPBountyData;
class SpecData_PvPBounty;

/// Calls a PvP bounty onto the bot's own lane: the hardest one its measured damage rate can kill in time.
class BountySummonPvPDecision final : public BotDecisionBase {
public:
    BountySummonPvPDecision(std::shared_ptr<BotDecisionParametersBase> parameters, int priority);

    std::string Name() const override { return "BountySummonPvP"; }
    bool CanExecute(BotContext& context) override;
    void Execute(BotContext& context) override;

    SpecRow<PvPBountyData> PickBounty(BotContext& context, const SpecData_PvPBounty& table) const;
    /// Damage per second since the previous sample, which this replaces; 0 on the first call, after a short
    /// interval or without growth.
    float MeasureDps(BotContext& context) const;

private:
    std::shared_ptr<BountySummonPvPDecisionParameters> _params;
};

} // namespace Morvane::Template
