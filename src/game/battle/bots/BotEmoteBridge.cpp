/*
 * Raises a bot's emote on the local communication channel, and does nothing outside bot matches,
 * without an event hub or when the hub returns no channel.
 */
#include "game/battle/bots/BotEmoteBridge.h"

#include "game/battle/rules/match/MatchSessionType.h"
#include "game/core/channels/CommunicationEventChannel.h"
#include "game/core/events/EventHub.h"

namespace Morvane::Template {

void BotEmoteBridge::SubmitOpponentEmote(int emoticonId, int senderLane)
{
    if (MatchSessionType::Current() != EMatchType::Bot || !EventHub::HasInstance())
        return;
    if (const auto channel = EventHub::Instance()->GetEvent<CommunicationEventChannel>())
        channel->EmoteReceived(senderLane, false, emoticonId);
}

} // namespace Morvane::Template
