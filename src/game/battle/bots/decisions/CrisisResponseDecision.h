#pragma once

#include "engine/base/Ref.h"
#include "game/battle/bots/config/CrisisDecisionParameters.h"
#include "game/battle/bots/decisions/BotDecisionBase.h"

namespace Morvane::Template {

class MapCell;

/// The bot's emergency reflex, offered the first chance in every tick: panic spending after each life loss, the
/// captain to the goal while the threat is high, and for a co-op VIP bot the game speed down to 1x during the
/// crisis and back afterwards.
class CrisisResponseDecision final : public BotDecisionBase {
public:
    CrisisResponseDecision(std::shared_ptr<BotDecisionParametersBase> parameters, int priority);

    std::string Name() const override { return "CrisisResponse"; }
    bool CanExecute(BotContext& context) override;
    void Execute(BotContext& context) override;

    bool IsCrisisActive(const BotContext& context) const;
    bool IsSpeedRestorePending(const BotContext& context) const;
    bool IsPanicSpendActive(const BotContext& context) const;
    /// The usable cell nearest the goal; of cells within half a unit of that, the one nearest the area's middle.
    Engine::Ref<MapCell> FindGoalDefenseCell(const BotContext& context) const;

private:
    void RestoreSpeed(BotContext& context) const;
    void RepositionToGoalDefense(BotContext& context) const;
    void TryVipSlowDown(BotContext& context) const;

    std::shared_ptr<CrisisDecisionParameters> _params;
};

} // namespace Morvane::Template
