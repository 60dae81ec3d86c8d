#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "lockstep/EventDispatcher.h"

namespace Morvane::Template {

class TimeScaleEventChannel;

/// Passes the simulation's game speed to the time-scale channel, from which the speed buttons and the time-scale
/// service take it.
class GameSpeedQuantumCallbacks final : public Engine::Component {
    FIELDS(GameSpeedQuantumCallbacks)

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<TimeScaleEventChannel> _timeScaleEventChannel;
    Lockstep::Subscription _speedSubscription;
};

} // namespace Morvane::Template
