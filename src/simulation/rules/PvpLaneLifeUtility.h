#pragma once

#include "simulation/SimulationTypes.h"

/// A PvP lane's own lives and shield, and the clearing of a settled lane.
struct PvpLaneLifeUtility {
    /// The shield first, then lives; announced also when the shield took everything. Nothing for a settled lane.
    static void ApplyLaneDamage(Frame& frame, int32_t lane, int32_t damage);
    /// Removes every live enemy of the lane without lane damage, each announced as reaching the goal.
    static void ClearLaneEnemies(Frame& frame, int32_t lane);
};
