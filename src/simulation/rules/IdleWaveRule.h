#pragma once

#include <cstdint>

class RuntimeConfig;

/// Where an idle match starts: pure functions of its settings.
struct IdleWaveRule {
    /// The number of spawn rows.
    static int32_t GetLastWave(const RuntimeConfig& config);
    /// Idle mode with a start wave beyond the last wave.
    static bool IsInfiniteStart(const RuntimeConfig& config);
    static int32_t GetInfiniteWave(const RuntimeConfig& config);
    /// The start wave when the idle match starts at a blocked boss wave of at least 2; else 0.
    static int32_t GetStartBlockedBossWave(const RuntimeConfig& config);
    /// 1 outside the idle mode; else the infinite wave, the wave before a blocked boss, or the start wave.
    static int32_t GetStartWave(const RuntimeConfig& config);
};
