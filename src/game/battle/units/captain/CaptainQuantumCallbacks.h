#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "lockstep/EventDispatcher.h"

#include <vector>

namespace Morvane::Template {

class CaptainManager;

/// Turns the simulation's captain events into captain manager calls while enabled.
class CaptainQuantumCallbacks final : public Engine::Component {
public:
    FIELDS(CaptainQuantumCallbacks, _captainManager)

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<CaptainManager> _captainManager;
    std::vector<Lockstep::Subscription> _subscriptions;
};

} // namespace Morvane::Template
