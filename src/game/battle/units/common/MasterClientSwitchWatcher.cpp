/*
 * Registers itself with the relay client as a callback target and passes master changes on as a
 * plain event until `Dispose` removes it.
 */
#include "game/battle/units/common/MasterClientSwitchWatcher.h"

namespace Morvane::Template {

MasterClientSwitchWatcher::MasterClientSwitchWatcher(Engine::Ref<Relay::RelayClient> client)
    : _client(std::move(client))
{
    if (_client) {
        _client->AddCallbackTarget(Engine::Ref<Relay::RelayCallbacks>(this, this));
        _registered = true;
    }
}

void MasterClientSwitchWatcher::Dispose()
{
    if (_client && _registered)
        _client->RemoveCallbackTarget(Engine::Ref<Relay::RelayCallbacks>(this, this));
    // With the flag down, a second `Dispose` skips the removal.
    _registered = false;
    OnMasterSwitched.Clear();
}

} // namespace Morvane::Template
