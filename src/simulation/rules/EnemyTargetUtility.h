#pragma once

#include "simulation/SimulationTypes.h"

/// Target queries over live enemies (state Moving or Stunned), in storage order. A non-negative lane filter keeps
/// only the enemies walking that slot or lane; a candidate exactly at the range counts.
struct EnemyTargetUtility {
    /// The smallest SpawnFrame wins, then the nearer one, then the one found first.
    static EntityHandle FindOldestEnemyInRange(
        const Frame& frame, FixedVector2 origin, Fixed attackRange, int32_t laneFilter);
    /// The largest CurrentHp wins, then the smallest SpawnFrame, then the nearer one, then the one found first.
    static EntityHandle FindHighestHpEnemyInRange(
        const Frame& frame, FixedVector2 origin, Fixed attackRange, int32_t laneFilter);
    /// Whether a kept focus target is still a live enemy of the lane; range does not matter.
    static bool IsFocusTargetAlive(const Frame& frame, EntityHandle target, int32_t laneFilter);
};
