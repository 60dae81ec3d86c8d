/*
 * Relays received chat messages and emotes to subscribers, each with the sender's lane and whether
 * the sender is local. The channel keeps no messages itself.
 */
#pragma once

#include "engine/base/Ref.h"
#include "game/core/events/ChannelEvent.h"
#include "game/core/events/EventChannel_Base.h"

#include <cstdint>
#include <string>

namespace Morvane::Template {

/// In-battle chat and emotes.
class CommunicationEventChannel final : public EventChannel_Base {
public:
    ChannelEvent<int32_t, bool, std::string> OnChatReceived;
    ChannelEvent<int32_t, bool, int32_t> OnEmoteReceived;
    // Carries no data, so it tells listeners that the history changed but not what was added.
    ChannelEvent<> OnChatHistoryUpdated;

    void ChatReceived(int32_t senderLane, bool isLocal, const std::string& message) const
    {
        OnChatReceived.Raise(senderLane, isLocal, message);
    }
    void EmoteReceived(int32_t senderLane, bool isLocal, int32_t emoticonId) const
    {
        OnEmoteReceived.Raise(senderLane, isLocal, emoticonId);
    }
    void ChatHistoryUpdated() const { OnChatHistoryUpdated.Raise(); }
};

} // namespace Morvane::Template
