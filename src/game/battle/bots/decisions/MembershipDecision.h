#pragma once

#include "game/battle/bots/config/MembershipDecisionParameters.h"
#include "game/battle/bots/decisions/BotDecisionBase.h"

namespace Morvane::Template {

/// Gives a VIP bot in co-op the speed a VIP player enjoys: once, some seconds after its start, it raises the game
/// speed when nobody has, and remembers that speed as its own.
class MembershipDecision final : public BotDecisionBase {
public:
    MembershipDecision(std::shared_ptr<BotDecisionParametersBase> parameters, int priority);

    std::string Name() const override { return "Membership"; }
    bool CanExecute(BotContext& context) override;
    void Execute(BotContext& context) override;

private:
    std::shared_ptr<MembershipDecisionParameters> _params;
    bool _attempted = false;
};

} // namespace Morvane::Template
