#pragma once

#include "lockstep/EventDispatcher.h"
#include "simulation/events/SimulationEvents.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Morvane::Template {

/// Hears a duel's lanes end, whichever way each ends: `onSettled(lane, cleared)` as a lane falls (false) or clears
/// its last wave (true), the lane zero-based. The two subscriptions are added to `into`.
inline void SubscribePvpLaneSettled(Lockstep::EventDispatcher& events, std::vector<Lockstep::Subscription>& into,
    std::function<void(int32_t lane, bool cleared)> onSettled)
{
    into.push_back(events.Subscribe<EventPvpLaneDeadEvent>(
        [onSettled](const EventPvpLaneDeadEvent& e) { onSettled(e.Lane, false); }));
    into.push_back(events.Subscribe<EventPvpLaneClearedEvent>(
        [onSettled](const EventPvpLaneClearedEvent& e) { onSettled(e.Lane, true); }));
}

} // namespace Morvane::Template
