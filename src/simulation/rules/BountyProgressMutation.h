#pragma once

#include "simulation/SimulationTypes.h"

/// Bounties killed per slot and bounty group.
struct BountyProgressMutation {
    static constexpr int32_t MaxSlotCount = 4;
    static constexpr int32_t MaxGroupsPerSlot = 8;
    /// Counts a kill for slot 0..3 and group 0..7; other values are ignored.
    static void IncrementKillCount(Frame& frame, int32_t slot, int32_t groupIndex);
};
