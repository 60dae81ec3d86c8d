#pragma once

#include "game/battle/rules/wave/WaveQuantumCallbacks.h"

namespace Morvane::Template {

/// The wave presentation of the four-lane PvP match: the configuration is marked PvP before anything else is filled,
/// takes its start resources and waves from the PvP tables, carries the lanes' spawn points and waypoints from the
/// map's PvP path data, and no wave is announced as a boss wave.
class PvpWaveQuantumCallbacks final : public WaveQuantumCallbacks {
    FIELDS(PvpWaveQuantumCallbacks)

public:
    RuntimeConfig& BuildWaveConfig(RuntimeConfig& config) override;

protected:
    void InjectStartResources(RuntimeConfig& config) override;
    void PopulateWaveSpawnConfigs(RuntimeConfig& config, EDifficultyLevel difficulty) override;
    void CheckBossWave(int32_t stage, int32_t wave) override { }
};

} // namespace Morvane::Template
