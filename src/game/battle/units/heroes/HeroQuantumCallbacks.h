#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "lockstep/EventDispatcher.h"

#include <vector>

namespace Morvane::Template {

class HeroManager;

/// Turns the simulation's hero events into hero manager calls while enabled.
class HeroQuantumCallbacks final : public Engine::Component {
public:
    FIELDS(HeroQuantumCallbacks, _heroManager)

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<HeroManager> _heroManager;
    std::vector<Lockstep::Subscription> _subscriptions;
};

} // namespace Morvane::Template
