/*
 * Sends a bot's greeting and farewell emotes. The first check starts a clock and rolls the
 * greeting's delay; later checks compare against it until the greeting has had its turn or the
 * game ends. The end emote goes first in both the check and the execution, and a flag for each
 * keeps it from a second turn.
 */
#include "game/battle/bots/decisions/EmoteDecision.h"

#include "game/battle/bots/BotContext.h"
#include "game/battle/bots/BotEmoteBridge.h"
#include "game/battle/bots/decisions/BotDecisionFactory.h"
#include "game/battle/rules/flow/GameResultHandler.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/profile/SpecData_Emoticon.h"

#include <fmt/format.h>

namespace Morvane::Template {

REGISTER_BOT_DECISION(Emote, EmoteDecision)
REGISTER_BOT_PARAMETERS(EmoteDecisionParameters)

EmoteDecision::EmoteDecision(std::shared_ptr<BotDecisionParametersBase> parameters, int priority)
    : BotDecisionBase(parameters, priority)
    , _params(Require<EmoteDecisionParameters>("EmoteDecision", parameters))
{
}

bool EmoteDecision::IsEndEmoteDue() const
{
    return _params->UseEndEmote() && !_hasEndEmoted && GameResultHandler::IsEnded();
}

bool EmoteDecision::CanExecute(BotContext& context)
{
    // A negative anchor means no check has run yet. The delay is rolled just once: limits of 2 and
    // 5 with a draw of 0.5 give 3.5 seconds.
    if (_startAnchorTime < 0) {
        _startAnchorTime = BotContext::Now();
        const float min = _params->StartDelayMinSeconds();
        _rolledStartDelay = min + (_params->StartDelayMaxSeconds() - min) * context.Random.Uniform();
    }
    if (IsEndEmoteDue())
        return true;
    // A greeting not sent before the game ended is dropped.
    if (!_params->UseStartEmote() || _hasStartEmoted || GameResultHandler::IsEnded())
        return false;
    return BotContext::Now() - _startAnchorTime >= _rolledStartDelay;
}

void EmoteDecision::Execute(BotContext& context)
{
    if (IsEndEmoteDue()) {
        // Set before the draw, so a failed chance also uses up the turn instead of being rolled
        // again next tick.
        _hasEndEmoted = true;
        if (context.Random.Uniform() < _params->EndEmoteChance())
            TrySubmit(context, _params->EndEmoticonId(), "game over");
        return;
    }
    if (_params->UseStartEmote() && !_hasStartEmoted) {
        _hasStartEmoted = true;
        if (context.Random.Uniform() < _params->StartEmoteChance())
            TrySubmit(context, _params->StartEmoticonId(), "game start");
    }
}

void EmoteDecision::TrySubmit(BotContext& context, int emoticonId, const char* reason) const
{
    const auto emoticons = context.SpecManager ? context.SpecManager->GetSpecData<SpecData_Emoticon>() : nullptr;
    // An unknown id is dropped only when the table is there to check it; without the table the id
    // is sent as it is.
    if (emoticons && !emoticons->GetEmoticonData(emoticonId))
        return;
    // The partner's bubble listens to the not-local flag only; the lane number is the bot's slot less one.
    BotEmoteBridge::SubmitOpponentEmote(emoticonId, context.PlayerIndex - 1);
    Log(fmt::format("{} emote {}", reason, emoticonId), context);
}

} // namespace Morvane::Template
