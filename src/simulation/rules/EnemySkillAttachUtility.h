#pragma once

#include "simulation/SimulationTypes.h"

#include <vector>

/// Gives an enemy its one skill: the first listed id that is not 0 and has a configuration row.
struct EnemySkillAttachUtility {
    /// Looks at the first `count` ids (all when negative); the attached id, or 0.
    static int32_t TryAttach(
        Frame& frame, EntityHandle entity, const std::vector<int32_t>& skillIndices, int32_t count);
    static int32_t TryAttach(
        Frame& frame, EntityHandle entity, const int32_t* skillIndices, size_t length, int32_t count);
};
