/*
 * Typed text and text from the room take two ways into one place: SendChat and HandleNetworkEvent
 * both pass their text through Sanitize and end in Publish, which stores the line and raises the
 * channel events. The cooldown binds the local player's sends; arriving lines do not touch it. The
 * two sides differ in where the lane comes from and in the isLocal flag.
 */
#include "game/battle/rules/communication/InGameChatService.h"

#include "engine/base/Time.h"
#include "engine/base/Utf16.h"
#include "game/battle/rules/communication/CommunicationEventCodes.h"
#include "game/battle/rules/communication/RealtimeMessageTransport.h"
#include "game/battle/rules/match/MatchSessionType.h"
#include "game/core/channels/CommunicationEventChannel.h"

namespace Morvane::Template {

// An empty filter is replaced by the pass-through one, so Sanitize can call the filter without a
// check.
InGameChatService::InGameChatService(Engine::Ref<RealtimeMessageTransport> transport,
    std::unique_ptr<IChatFilter> filter, Engine::Ref<CommunicationEventChannel> eventChannel,
    CommunicationLaneResolver laneResolver)
    : _transport(std::move(transport))
    , _filter(filter ? std::move(filter) : std::make_unique<PassThroughChatFilter>())
    , _eventChannel(std::move(eventChannel))
    , _laneResolver(laneResolver)
    , _history(Engine::New<ChatHistoryModel>())
{
}

bool InGameChatService::CanSend() const
{
    // The last send time starts at minus infinity, so the first line is never held back.
    return Engine::Time::RealTime() - _lastSendTime >= COOLDOWN_SECONDS;
}

std::optional<std::string> InGameChatService::Sanitize(std::string_view raw) const
{
    const std::string_view trimmed = Engine::TrimUnicode(raw);
    if (trimmed.empty())
        return std::nullopt;
    // The cut never leaves half of a surrogate pair: a character that does not fit whole is dropped.
    return _filter->Apply(std::string(Engine::CutToUtf16Units(trimmed, MAX_LENGTH)));
}

bool InGameChatService::SendChat(std::string_view raw)
{
    if (!CanSend())
        return false;
    const std::optional<std::string> message = Sanitize(raw);
    if (!message || message->empty())
        return false;
    // The cooldown starts once the text has passed, so a blank line costs the player nothing. The
    // line is shown and stored whether or not the transport takes it.
    _lastSendTime = Engine::Time::RealTime();
    Publish(_laneResolver.LocalLane(), true, *message);
    if (_transport)
        _transport->TrySend(CommunicationEventCodes::Chat, *message);
    return true;
}

void InGameChatService::HandleNetworkEvent(int32_t senderActorNumber, const Relay::PropertyValue& content)
{
    const auto* text = std::get_if<std::string>(&content);
    if (!text)
        return;
    const std::optional<std::string> message = Sanitize(*text);
    if (message && !message->empty())
        Publish(_laneResolver.ResolveSenderLane(senderActorNumber), false, *message);
}

void InGameChatService::Publish(int32_t lane, bool isLocal, const std::string& message)
{
    // The nickname is fixed when the line is stored, in PvP only; elsewhere it stays empty and is
    // left to the reader of the history.
    std::string nickname = MatchSessionType::IsPvpMatch() ? _laneResolver.ResolveLaneNickname(lane) : std::string();
    _history->Add(lane, isLocal, std::move(nickname), message);
    if (_eventChannel) {
        // The history is written first, so a listener that reads it on either event finds the new
        // line there.
        _eventChannel->ChatReceived(lane, isLocal, message);
        _eventChannel->ChatHistoryUpdated();
    }
}

} // namespace Morvane::Template
