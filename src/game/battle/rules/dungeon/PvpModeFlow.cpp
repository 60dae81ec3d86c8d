/*
 * Begin subscribes to the simulation's match-end event, whose handler reads the local lane's rank
 * and ends the flow as won or lost. Cleanup disposes of that subscription before the base class
 * drops the flow's own subscribers.
 */
#include "game/battle/rules/dungeon/PvpModeFlow.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "lockstep/Frame.h"
#include "simulation/events/SimulationEvents.h"
#include "simulation/state/MatchGlobals.h"

namespace Morvane::Template {
REGISTER_COMPONENT(PvpModeFlow);

void PvpModeFlow::Begin()
{
    const Engine::Ref<PvpModeFlow> self(this);
    _matchEndSubscription
        = QuantumViewFrame::Events().Subscribe<EventPvpMatchEndEvent>([self](const EventPvpMatchEndEvent& e) {
              if (self)
                  self->HandleMatchEnd(e);
          });
}

void PvpModeFlow::Cleanup()
{
    _matchEndSubscription.Dispose();
    DungeonFlowBase::Cleanup();
}

int32_t PvpModeFlow::LocalLaneRank()
{
    const int32_t lane = LocalPlayerSlotResolver::UserGlobalSlot().Value;
    const Lockstep::Frame* frame = QuantumViewFrame::Verified();
    // Only lanes 0 to 3 index the rank array. The 0 returned otherwise counts as a loss in
    // HandleMatchEnd, where rank 1 alone wins.
    if (lane < 0 || lane > 3 || !frame)
        return 0;
    return frame->Globals<MatchGlobals>().PvpLaneRank[size_t(lane)];
}

void PvpModeFlow::HandleMatchEnd(const EventPvpMatchEndEvent&)
{
    EndFlow(LocalLaneRank() == 1);
}

} // namespace Morvane::Template
