#pragma once

#include "simulation/SimulationTypes.h"

/// How many bosses each PvP lane has alive, and whether one appeared in or escaped from the lane this wave.
struct PvpLaneBossTracker {
    static bool IsValid(const Frame& frame, int32_t lane);
    static void OnBossSpawned(Frame& frame, int32_t lane);
    static void OnBossEscaped(Frame& frame, int32_t lane);
    /// A boss killed or removed by a lane clear.
    static void OnBossDespawned(Frame& frame, int32_t lane);
    /// Clears the appeared and escaped flags of all lanes when a wave's spawning starts; the counts stay.
    static void ResetWaveBossState(Frame& frame);
};
