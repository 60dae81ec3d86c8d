#pragma once

#include "game/tables/SpecDataManager.h"
#include "game/tables/TableTesting.h"
#include "simulation/state/RuntimeConfig.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace Morvane::Template::Testing {

/// A solo battle of one long wave with no enemies, the summon costs of the tests and the given coins.
inline void SoloBattle(RuntimeConfig& config, int64_t coins = 0)
{
    config.Seed = 3;
    config.MaxLife = 10;
    config.WaveMaxWave = 1;
    config.WaveTimes = { Fixed::FromInt(300) };
    config.WaveSpawnConfigs.resize(1);
    config.StartCoin = coins;
    config.DefaultSummonCost = 10;
    config.SummonIncreaseCost = 5;
}

} // namespace Morvane::Template::Testing
