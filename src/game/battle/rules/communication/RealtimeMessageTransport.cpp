/*
 * Links the relay client to one handler per event code. The constructor joins the client's
 * callback targets, OnEvent then looks up the code of what arrives and drops codes without a
 * handler, and Dispose ends both. TrySend needs no handler and depends on the client and its room
 * alone.
 */
#include "game/battle/rules/communication/RealtimeMessageTransport.h"

namespace Morvane::Template {

RealtimeMessageTransport::RealtimeMessageTransport(Engine::Ref<Relay::RelayClient> client)
    : _client(std::move(client))
{
    if (_client) {
        _client->AddCallbackTarget(Engine::Ref<Relay::RelayCallbacks>(this, this));
        _registered = true;
    }
}

void RealtimeMessageTransport::RegisterHandler(uint8_t eventCode, Handler handler)
{
    _handlers[eventCode] = std::move(handler);
}

bool RealtimeMessageTransport::TrySend(uint8_t eventCode, Relay::PropertyValue content)
{
    if (!_client || !_client->InRoom())
        return false;
    return _client->RaiseEvent(eventCode, std::move(content));
}

void RealtimeMessageTransport::OnEvent(const Relay::RelayEvent& event)
{
    const auto found = _handlers.find(event.Code);
    if (found == _handlers.end())
        return;
    // A copy: the handler may replace itself or dispose the transport.
    const Handler handler = found->second;
    handler(event.Sender, event.Value);
}

void RealtimeMessageTransport::Dispose()
{
    _handlers.clear();
    // A second Dispose finds the flag cleared and does not remove the target again.
    if (_client && _registered)
        _client->RemoveCallbackTarget(Engine::Ref<Relay::RelayCallbacks>(this, this));
    _registered = false;
}

} // namespace Morvane::Template
