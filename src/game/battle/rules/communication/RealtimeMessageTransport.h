#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "game/core/patterns/Callback.h"
#include "relay/RelayClient.h"

#include <cstdint>
#include <map>

namespace Morvane::Template {

/// Sends the match's room events that lie outside the simulation (chat, emotes) and hands each one that arrives to
/// the handler of its code, with the sender's actor number. Without a client (a local session) nothing is sent and
/// nothing arrives.
class RealtimeMessageTransport final : public Engine::Object, public Relay::RelayCallbacks {
public:
    using Handler = Callback<void(int32_t senderActor, const Relay::PropertyValue& content)>;

    /// Registers itself with `client`, which may be empty.
    explicit RealtimeMessageTransport(Engine::Ref<Relay::RelayClient> client);

    /// Replaces an earlier handler of the same code.
    void RegisterHandler(uint8_t eventCode, Handler handler);
    /// To the others in the room, reliably, not cached; false without a client or outside a room.
    bool TrySend(uint8_t eventCode, Relay::PropertyValue content);
    /// Clears the handlers and leaves the client's callbacks.
    void Dispose();

    void OnEvent(const Relay::RelayEvent& event) override;

private:
    Engine::Ref<Relay::RelayClient> _client;
    std::map<uint8_t, Handler> _handlers;
    bool _registered = false;
};

} // namespace Morvane::Template
