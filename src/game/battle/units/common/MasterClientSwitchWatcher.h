#pragma once

#include "engine/base/Event.h"
#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "relay/RelayClient.h"

namespace Morvane::Template {

/// Tells the unit managers when the relay room's master client changes, so that they weigh slot authority again.
class MasterClientSwitchWatcher final : public Engine::Object, public Relay::RelayCallbacks {
public:
    /// Watches `client`; an empty one is allowed and never reports.
    explicit MasterClientSwitchWatcher(Engine::Ref<Relay::RelayClient> client);

    Engine::Event<> OnMasterSwitched;

    /// Stops watching and drops every listener.
    void Dispose();

    void OnMasterClientSwitched(const Relay::PlayerInfo&) override { OnMasterSwitched.Raise(); }

private:
    Engine::Ref<Relay::RelayClient> _client;
    bool _registered = false;
};

} // namespace Morvane::Template
