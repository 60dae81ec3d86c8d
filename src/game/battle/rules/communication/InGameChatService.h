#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "game/battle/rules/communication/ChatHistoryModel.h"
#include "game/battle/rules/communication/CommunicationLaneResolver.h"
#include "game/battle/rules/communication/IChatFilter.h"
#include "relay/Protocol.h"

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Morvane::Template {

class CommunicationEventChannel;
class RealtimeMessageTransport;

/// The match's text chat: trims, cuts and filters what the player typed, limits how often he sends, shows it at once,
/// sends it to the others in the room and keeps the history. A line from the room is cleaned again exactly as its
/// sender had to, so that no peer gets past the limits.
class InGameChatService final : public Engine::Object {
public:
    static constexpr size_t MAX_LENGTH = 40; // UTF-16 units
    static constexpr double COOLDOWN_SECONDS = 2.0; // real time

    InGameChatService(Engine::Ref<RealtimeMessageTransport> transport, std::unique_ptr<IChatFilter> filter,
        Engine::Ref<CommunicationEventChannel> eventChannel, CommunicationLaneResolver laneResolver);

    /// False during the cooldown or when nothing is left of the text.
    bool SendChat(std::string_view raw);
    bool CanSend() const;
    const ChatHistoryModel& History() const { return *_history; }
    Engine::Ref<ChatHistoryModel> HistoryModel() const { return _history; }
    void HandleNetworkEvent(int32_t senderActorNumber, const Relay::PropertyValue& content);

    /// Nothing for blank text; else trimmed, cut to `MAX_LENGTH` units without splitting a character, then filtered.
    std::optional<std::string> Sanitize(std::string_view raw) const;

private:
    void Publish(int32_t lane, bool isLocal, const std::string& message);

    Engine::Ref<RealtimeMessageTransport> _transport;
    std::unique_ptr<IChatFilter> _filter;
    Engine::Ref<CommunicationEventChannel> _eventChannel;
    CommunicationLaneResolver _laneResolver;
    Engine::Owned<ChatHistoryModel> _history;
    double _lastSendTime = -std::numeric_limits<double>::infinity();
};

} // namespace Morvane::Template
