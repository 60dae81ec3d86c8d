#pragma once

#include "game/tables/SpecDataManager.h"
#include "simulation/state/RuntimeConfig.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace Morvane::Template::Testing {

/// A table filled from its JSON form, as an override would fill it.
template <typename Table> std::shared_ptr<Table> TableFrom(std::string_view json)
{
    auto table = std::make_shared<Table>();
    ApplyTableJson(*table, json);
    return table;
}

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
