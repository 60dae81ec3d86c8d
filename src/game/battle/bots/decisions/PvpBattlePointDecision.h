#pragma once

#include "game/battle/bots/config/PvpBattlePointDecisionParameters.h"
#include "game/battle/bots/decisions/BotDecisionBase.h"
#include "game/battle/bots/decisions/PvpBattlePointTargetPicker.h"

#include <memory>
#include <vector>

namespace Morvane::Template {

class PvpBattlePointService;

/// Spends a PvP bot's battle points on a weighted choice of action: a debuff on a rival lane, or the lane stun on
/// its own when the threat is high. The simulation works out the real cost.
class PvpBattlePointDecision final : public BotDecisionBase {
public:
    PvpBattlePointDecision(std::shared_ptr<BotDecisionParametersBase> parameters, int priority);
    ~PvpBattlePointDecision() override;

    std::string Name() const override { return "PvpBattlePoint"; }
    bool CanExecute(BotContext& context) override;
    void Execute(BotContext& context) override;

private:
    int CollectCandidateActions(BotContext& context);
    int PickActionByWeight(BotContext& context) const;
    PvpBattlePointService* ResolveService(const BotContext& context);

    std::shared_ptr<PvpBattlePointDecisionParameters> _params;
    PvpBattlePointTargetPicker _targetPicker;
    std::vector<int> _candidateActions;
    std::unique_ptr<PvpBattlePointService> _service;
};

} // namespace Morvane::Template
