/*
 * Works out the wave an idle match starts from, using the settings alone; GetStartWave tries the
 * infinite start first, then a blocked boss, then the configured wave.
 */
#include "simulation/rules/IdleWaveRule.h"

#include "simulation/state/RuntimeConfig.h"

#include <algorithm>

int32_t IdleWaveRule::GetLastWave(const RuntimeConfig& config)
{
    return int32_t(config.WaveSpawnConfigs.size());
}

bool IdleWaveRule::IsInfiniteStart(const RuntimeConfig& config)
{
    return config.IsIdleMode && config.IdleStartWave > GetLastWave(config);
}

int32_t IdleWaveRule::GetInfiniteWave(const RuntimeConfig& config)
{
    // With 50 spawn rows this is wave 49.
    return GetLastWave(config) - 1;
}

int32_t IdleWaveRule::GetStartBlockedBossWave(const RuntimeConfig& config)
{
    // Waves count from one and rows from zero. Ruling out infinite starts and waves below 2 first
    // keeps the index below within the rows.
    if (!config.IsIdleMode || !config.IdleStartBossBlocked || IsInfiniteStart(config) || config.IdleStartWave < 2)
        return 0;
    const auto& row = config.WaveSpawnConfigs[size_t(config.IdleStartWave - 1)];
    return row.IsBoss ? config.IdleStartWave : 0;
}

int32_t IdleWaveRule::GetStartWave(const RuntimeConfig& config)
{
    if (!config.IsIdleMode)
        return 1;
    if (IsInfiniteStart(config))
        return GetInfiniteWave(config);
    if (const int32_t blocked = GetStartBlockedBossWave(config); blocked != 0)
        return blocked - 1;
    return std::max(config.IdleStartWave, 1);
}
