#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace Morvane::Template {

class InGameChatService;
class InGameEmoteService;
class RealtimeMessageTransport;

/// Builds the battle's chat and emote services and the room transport they share, and registers both services in the
/// scene's locator for as long as the battle scene lives. Local sessions get a transport without a client: the
/// player sees his own lines and emoticons, and nothing travels.
class CommunicationInitializer final : public Engine::Component {
    FIELDS(CommunicationInitializer)

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    Engine::Owned<RealtimeMessageTransport> _transport;
    Engine::Owned<InGameChatService> _chatService;
    Engine::Owned<InGameEmoteService> _emoteService;
};

} // namespace Morvane::Template
