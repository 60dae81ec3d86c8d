/*
 * Decides from the simulation frame whether a player slot gets registered sources, looking at the
 * match mode first and the player's record second.
 */
#include "game/battle/rules/stats/SlotOwnerRule.h"

#include "lockstep/Frame.h"
#include "simulation/state/RuntimeConfig.h"
#include "simulation/state/RuntimePlayer.h"

namespace Morvane::Template {

bool SlotOwnerRule::IsHumanOwnedSlot(const Lockstep::Frame& frame, int playerRef)
{
    // The frame numbers its player records from 0; the reference counts from 1.
    if (playerRef < 1)
        return false;
    const RuntimePlayer* player = frame.GetPlayerData<RuntimePlayer>(playerRef - 1);
    return player && !player->IsBot;
}

bool SlotOwnerRule::IsRegistrarOwnedSlot(const Lockstep::Frame& frame, int playerRef)
{
    // A config of another type casts to null and counts as not PvP, which leaves the decision to
    // the player record.
    const auto* config = dynamic_cast<const RuntimeConfig*>(&frame.Config());
    if (config && config->IsPvpMode)
        return true;
    return IsHumanOwnedSlot(frame, playerRef);
}

} // namespace Morvane::Template
