/*
 * Decides which slot a command acts for and whether a PvP lane still takes part, from the match
 * mode, the slots' control modes and the lane ranks. Nothing here changes the frame.
 * ResolveBotOwnedSlot builds on ResolveTargetSlot, which in PvP hands over to ResolveActorLane,
 * and that in turn rests on IsLaneSettled.
 */
#include "simulation/rules/SlotRules.h"

#include "simulation/rules/PlayerResourceMutation.h"
#include "simulation/state/RuntimeConfig.h"
#include "simulation/state/RuntimePlayer.h"
#include "simulation/systems/slots/SwitchSlotControlSystem.h"

namespace {

bool IsPvp(const Frame& frame)
{
    return frame.Config<RuntimeConfig>().IsPvpMode;
}

const RuntimePlayer* PlayerOfSlot(const Frame& frame, int32_t slot)
{
    return frame.GetPlayerData<RuntimePlayer>(slot);
}

} // namespace

int32_t BotProxySlotRule::ResolveTargetSlot(const Frame& frame, int32_t p, int32_t actorLane)
{
    // Returns before any PvP check, so the sender's own slot comes back even when its lane is
    // settled.
    if (actorLane < 0)
        return p;
    if (IsPvp(frame))
        return PvpMatchUtility::ResolveActorLane(frame, p, actorLane);
    if (actorLane >= frame.PlayerCount())
        return -1;
    const auto* player = PlayerOfSlot(frame, actorLane);
    // Slots above 3 have no control mode of their own; only a bot record lets a request reach them.
    const bool botControlled = PlayerResourceMutation::IsValidSlot(actorLane)
        && PlayerResourceMutation::ReadSlotControlMode(frame, actorLane) == SwitchSlotControlSystem::MODE_BOT;
    if (botControlled || (player != nullptr && player->IsBot))
        return actorLane;
    return -1;
}

int32_t BotProxySlotRule::ResolveBotOwnedSlot(const Frame& frame, int32_t p, int32_t actorLane)
{
    const int32_t slot = ResolveTargetSlot(frame, p, actorLane);
    // A negative actorLane means the sender's own slot, which is exempt from the human check
    // below.
    if (actorLane < 0 || slot < 0)
        return slot;
    // A human's slot is refused even while its control mode is bot; a slot without a player record
    // passes.
    const auto* player = PlayerOfSlot(frame, slot);
    if (player != nullptr && !player->IsBot)
        return -1;
    return slot;
}

int32_t PvpMatchUtility::ResolveActorLane(const Frame& frame, int32_t p, int32_t declaredLane)
{
    const int32_t lane = declaredLane >= 0 ? declaredLane : p;
    if (!IsPvp(frame))
        return lane;
    if (lane < 0 || lane > 3)
        return -1;
    // The range check above must come first, because reading an invalid slot's mode would return
    // slot 0's.
    if (lane != p && PlayerResourceMutation::ReadSlotControlMode(frame, lane) != SwitchSlotControlSystem::MODE_BOT)
        return -1;
    if (IsLaneSettled(frame, lane))
        return -1;
    return lane;
}

bool PvpMatchUtility::IsLaneSettled(const Frame& frame, int32_t lane)
{
    // An unknown lane counts as settled, which also keeps the index below within the rank array.
    if (lane < 0 || lane > 3)
        return true;
    const auto& g = Globals(frame);
    return g.PvpMatchEnded != 0 || g.PvpLaneRank[size_t(lane)] != 0;
}

bool PvpMatchUtility::IsInputBlocked(const Frame& frame, int32_t lane)
{
    return IsPvp(frame) && IsLaneSettled(frame, lane);
}

bool PvpMatchUtility::IsHeroBanned(const Frame& frame, int32_t heroIndex)
{
    const auto& g = Globals(frame);
    // The ban list starts zeroed, so without the PvpBanApplied test hero index 0 would read as
    // banned before any ban.
    if (heroIndex < 0 || !IsPvp(frame) || g.PvpBanApplied == 0)
        return false;
    for (int32_t banned : g.PvpBannedHeroes)
        if (banned == heroIndex)
            return true;
    return false;
}

bool PvpMatchUtility::IsSummonHeld(const Frame& frame)
{
    return IsPvp(frame) && Globals(frame).PvpCountdownStarted == 0;
}

Fixed GameTimeUtility::GetScaledDeltaTime(const Frame& frame)
{
    // At a game speed of 2, a tick of 1/30 second advances timers by 1/15; a speed of 0 stops
    // them.
    return frame.DeltaTime() * Globals(frame).GameSpeed;
}
