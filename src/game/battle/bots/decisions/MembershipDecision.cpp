/*
 * Raises the game speed at most once per decision object, with the whole choice made in CanExecute
 * and the command sent by Execute.
 */
#include "game/battle/bots/decisions/MembershipDecision.h"

#include "game/battle/bots/BotCommandBridge.h"
#include "game/battle/bots/BotContext.h"
#include "game/battle/bots/decisions/BotDecisionFactory.h"
#include "game/core/util/GameSpeedHelper.h"

namespace Morvane::Template {

REGISTER_BOT_DECISION(Membership, MembershipDecision)
REGISTER_BOT_PARAMETERS(MembershipDecisionParameters)

MembershipDecision::MembershipDecision(std::shared_ptr<BotDecisionParametersBase> parameters, int priority)
    : BotDecisionBase(parameters, priority)
    , _params(Require<MembershipDecisionParameters>("MembershipDecision", parameters))
{
}

bool MembershipDecision::CanExecute(BotContext& context)
{
    if (_attempted)
        return false;
    // These bots never qualify, so the question is closed on the first call. The delay below
    // leaves it open, to be asked again.
    if (context.IsPvp || !context.Memory.IsVipBot) {
        _attempted = true;
        return false;
    }
    if (BotContext::Now() - context.Memory.GameStartTime < _params->DelaySeconds())
        return false;
    // The one attempt is used up even when the speed is already raised. A caller that gets true
    // must run Execute then, as the next call returns false.
    _attempted = true;
    // A speed somebody already raised is theirs to keep.
    return GameSpeedHelper::CurrentSpeed() <= 1.0f;
}

void MembershipDecision::Execute(BotContext& context)
{
    context.Memory.MembershipBoostSpeed = _params->BoostSpeed();
    BotCommandBridge::SubmitGameSpeed(_params->BoostSpeed());
}

} // namespace Morvane::Template
