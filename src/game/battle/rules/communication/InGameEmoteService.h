#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "game/battle/rules/communication/CommunicationLaneResolver.h"
#include "relay/Protocol.h"

#include <limits>
#include <memory>

namespace Morvane::Template {

class CommunicationEventChannel;
class RealtimeMessageTransport;
class SpecData_Emoticon;

/// The match's emoticons: shows the player's own at once and sends it to the others in the room, at most one every
/// `COOLDOWN_SECONDS` (a cooldown apart from the chat's), and shows the ones that arrive. No history is kept.
class InGameEmoteService final : public Engine::Object {
public:
    static constexpr double COOLDOWN_SECONDS = 2.0; // real time

    InGameEmoteService(Engine::Ref<RealtimeMessageTransport> transport,
        std::shared_ptr<const SpecData_Emoticon> specData, Engine::Ref<CommunicationEventChannel> eventChannel,
        CommunicationLaneResolver laneResolver);

    /// False during the cooldown or for an id with no emoticon row.
    bool SendEmote(int32_t emoticonId);
    bool CanSend() const;
    void HandleNetworkEvent(int32_t senderActorNumber, const Relay::PropertyValue& content);

private:
    bool IsKnown(int32_t emoticonId) const;

    Engine::Ref<RealtimeMessageTransport> _transport;
    std::shared_ptr<const SpecData_Emoticon> _specData;
    Engine::Ref<CommunicationEventChannel> _eventChannel;
    CommunicationLaneResolver _laneResolver;
    double _lastSendTime = -std::numeric_limits<double>::infinity();
};

} // namespace Morvane::Template
