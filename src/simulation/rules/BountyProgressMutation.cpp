/*
 * Adds one to a slot's bounty kill counter, held in a flat array in the match globals.
 */
#include "simulation/rules/BountyProgressMutation.h"

#include "simulation/state/MatchGlobals.h"

void BountyProgressMutation::IncrementKillCount(Frame& frame, int32_t slot, int32_t groupIndex)
{
    if (slot < 0 || slot >= MaxSlotCount || groupIndex < 0 || groupIndex >= MaxGroupsPerSlot)
        return;
    // Slot 2, group 3 gives index 19.
    auto& count = Globals(frame).BountyKillCounts[size_t(slot * MaxGroupsPerSlot + groupIndex)];
    // Unsigned addition avoids undefined signed overflow.
    count = int32_t(uint32_t(count) + 1u);
}
