#pragma once

#include "simulation/SimulationTypes.h"

/// The shared co-op lives and the relic evasion of goal hits. PvP lanes keep their own lives.
struct PlayerLifeUtility {
    /// True when a goal hit on the lane is evaded; draws a number only for a chance of at least one raw unit.
    static bool RollRelicEvasion(Frame& frame, int32_t lane);
    /// Takes lives after the shield; ends the stage as a defeat when they run out. True when lives were taken.
    /// Nothing once the match has ended, so enemies still walking after a clear cannot turn it into a loss.
    static bool ApplyLifeDamage(Frame& frame, int32_t damage);
};
