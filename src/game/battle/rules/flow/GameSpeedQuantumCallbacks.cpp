/*
 * Listens for the simulation's speed events while enabled and forwards each new speed to the
 * time-scale channel as a float.
 */
#include "game/battle/rules/flow/GameSpeedQuantumCallbacks.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/core/channels/TimeScaleEventChannel.h"
#include "game/core/events/EventHub.h"
#include "simulation/events/SimulationEvents.h"

namespace Morvane::Template {
REGISTER_COMPONENT(GameSpeedQuantumCallbacks);

void GameSpeedQuantumCallbacks::OnCreate()
{
    if (const Engine::Ref<EventHub> hub = EventHub::Instance())
        _timeScaleEventChannel = hub->GetEvent<TimeScaleEventChannel>();
}

void GameSpeedQuantumCallbacks::OnEnable()
{
    const Engine::Ref<GameSpeedQuantumCallbacks> self(this);
    _speedSubscription
        = QuantumViewFrame::Events().Subscribe<EventGameSpeedChangedEvent>([self](const EventGameSpeedChangedEvent& e) {
              // The raw value is fixed-point with 65536 as 1.0, so 98304 becomes 1.5.
              if (self && self->_timeScaleEventChannel)
                  self->_timeScaleEventChannel->SetGameSpeed(static_cast<float>(e.Speed.Raw) / 65536.0f);
          });
}

void GameSpeedQuantumCallbacks::OnDisable()
{
    // Ends the subscription made in OnEnable, so disabling and enabling again does not forward
    // each change twice.
    _speedSubscription.Dispose();
}

} // namespace Morvane::Template
