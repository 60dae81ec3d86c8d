/*
 * Passes emoticon ids between the player, the room and the event channel, with the emoticon table
 * as the gate in both directions. An id without a row is neither sent nor shown, and without a
 * table no id is known. Own emoticons go to the channel under the local lane before they go to the
 * transport; arriving ones go there under their sender's lane.
 */
#include "game/battle/rules/communication/InGameEmoteService.h"

#include "engine/base/Time.h"
#include "game/battle/rules/communication/CommunicationEventCodes.h"
#include "game/battle/rules/communication/RealtimeMessageTransport.h"
#include "game/core/channels/CommunicationEventChannel.h"
#include "game/tables/profile/SpecData_Emoticon.h"

namespace Morvane::Template {

InGameEmoteService::InGameEmoteService(Engine::Ref<RealtimeMessageTransport> transport,
    std::shared_ptr<const SpecData_Emoticon> specData, Engine::Ref<CommunicationEventChannel> eventChannel,
    CommunicationLaneResolver laneResolver)
    : _transport(std::move(transport))
    , _specData(std::move(specData))
    , _eventChannel(std::move(eventChannel))
    , _laneResolver(laneResolver)
{
}

bool InGameEmoteService::CanSend() const
{
    return Engine::Time::RealTime() - _lastSendTime >= COOLDOWN_SECONDS;
}

bool InGameEmoteService::IsKnown(int32_t emoticonId) const
{
    return _specData && _specData->GetEmoticonData(emoticonId);
}

bool InGameEmoteService::SendEmote(int32_t emoticonId)
{
    // A refused emoticon leaves the cooldown as it was, since the send time is set after both
    // checks.
    if (!CanSend() || !IsKnown(emoticonId))
        return false;
    _lastSendTime = Engine::Time::RealTime();
    if (_eventChannel)
        _eventChannel->EmoteReceived(_laneResolver.LocalLane(), true, emoticonId);
    if (_transport)
        _transport->TrySend(CommunicationEventCodes::Emote, emoticonId);
    return true;
}

void InGameEmoteService::HandleNetworkEvent(int32_t senderActorNumber, const Relay::PropertyValue& content)
{
    // The content must hold exactly an int32_t; a number in another type is dropped like an
    // unknown id.
    const auto* id = std::get_if<int32_t>(&content);
    if (!id || !IsKnown(*id))
        return;
    if (_eventChannel)
        _eventChannel->EmoteReceived(_laneResolver.ResolveSenderLane(senderActorNumber), false, *id);
}

} // namespace Morvane::Template
