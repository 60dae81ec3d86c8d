/*
 * Subscribes to two simulation events on enable and forwards them to the captain manager; events
 * that arrive while no manager is set are dropped.
 */
#include "game/battle/units/captain/CaptainQuantumCallbacks.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/units/captain/CaptainManager.h"
#include "simulation/events/SimulationEvents.h"

namespace Morvane::Template {

REGISTER_COMPONENT(CaptainQuantumCallbacks);

void CaptainQuantumCallbacks::OnEnable()
{
    Lockstep::EventDispatcher& events = QuantumViewFrame::Events();
    _subscriptions.push_back(events.Subscribe<EventCaptainSpawnedEvent>([this](const EventCaptainSpawnedEvent& e) {
        if (_captainManager)
            _captainManager->OnCaptainSpawned(e.Entity, e.CommanderIdx, e.PlayerIndex, false).Forget();
    }));
    _subscriptions.push_back(events.Subscribe<EventCaptainMovedEvent>([this](const EventCaptainMovedEvent& e) {
        // Raw positions are 16.16 fixed point, so a raw 98304 becomes 98304 / 65536 = 1.5.
        constexpr float RawToFloat = 1.0f / 65536.0f;
        if (_captainManager)
            _captainManager->OnCaptainMoved(e.Entity, e.PlayerIndex,
                glm::vec3(float(e.NewPosition.X.Raw) * RawToFloat, float(e.NewPosition.Y.Raw) * RawToFloat, 0));
    }));
}

void CaptainQuantumCallbacks::OnDisable()
{
    // The callbacks capture this, so each subscription must end here, before the component can go
    // away; enabling again subscribes afresh.
    for (Lockstep::Subscription& subscription : _subscriptions)
        subscription.Dispose();
    _subscriptions.clear();
}

} // namespace Morvane::Template
