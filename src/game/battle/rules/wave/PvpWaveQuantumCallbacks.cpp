/*
 * Overrides the steps of the shared wave setup with data for a lane-based PvP match.
 * BuildWaveConfig runs the base build, which calls back into InjectStartResources and
 * PopulateWaveSpawnConfigs here, and then adds the lane geometry from the scene's path data. Both
 * overrides fall back to the base version when their PvP table gives no data, so the config is
 * still filled from the standard tables.
 */
#include "game/battle/rules/wave/PvpWaveQuantumCallbacks.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "game/battle/rules/BattleTables.h"
#include "game/battle/units/enemies/path/PvpEnemyPathData.h"
#include "game/tables/pvp/SpecData_PvPInGameInfo.h"
#include "game/tables/pvp/SpecData_PvPWaveSpawn.h"
#include "simulation/state/RuntimeConfig.h"

#include <algorithm>

namespace Morvane::Template {
REGISTER_COMPONENT(PvpWaveQuantumCallbacks);

using Lockstep::Fixed;

namespace {

// Stands in for the time of a wave number that has no row in the PvP table.
constexpr float MissingWaveTimeSeconds = 30.0f;

} // namespace

RuntimeConfig& PvpWaveQuantumCallbacks::BuildWaveConfig(RuntimeConfig& config)
{
    // Before the base, so that it fills the captain spawns of lanes 2 and 3 too.
    config.IsPvpMode = true;
    // Virtual dispatch brings the two overrides below into this call, so the waves and start
    // resources are already in the config when it returns.
    WaveQuantumCallbacks::BuildWaveConfig(config);
    const auto paths = Engine::SceneManager::FindObjectOfType<PvpEnemyPathData>(true);
    // Without path data the lane fields keep the values they came in with, while the rest of the
    // config is complete.
    if (!paths)
        return config;
    config.PvpLaneCount = paths->LaneCount();
    config.PvpWaypointCount = paths->WaypointCount();
    config.PvpLaneSpawns = paths->GetSpawnsFP();
    config.PvpLaneWaypoints = paths->GetFlatWaypointsFP();
    return config;
}

void PvpWaveQuantumCallbacks::InjectStartResources(RuntimeConfig& config)
{
    const auto info = BattleTable<SpecData_PvPInGameInfo>();
    const SpecRow<PvPInGameInfoData> row = info ? info->GetData() : SpecRow<PvPInGameInfoData>();
    // The fallback leaves PvpMaxLife and StartPvpBattlePoint untouched, as the base fills neither.
    if (!row) {
        WaveQuantumCallbacks::InjectStartResources(config);
        return;
    }
    config.StartCoin = row->Start_Coin;
    config.StartMagicStone = row->Start_MagicStone;
    config.DefaultSummonCost = row->DefaultSummonCost;
    config.SummonIncreaseCost = row->SummonIncreaseCost;
    config.PvpMaxLife = row->Max_Life;
    config.StartPvpBattlePoint = row->Start_PvpBattlePoint;
    config.BountyInitialCooldown = Fixed::FromInt(row->BountyInitialCooldown);
}

void PvpWaveQuantumCallbacks::PopulateWaveSpawnConfigs(RuntimeConfig& config, EDifficultyLevel difficulty)
{
    const auto waves = BattleTable<SpecData_PvPWaveSpawn>();
    if (!waves || waves->datas.size() == 0) {
        WaveQuantumCallbacks::PopulateWaveSpawnConfigs(config, difficulty);
        return;
    }
    config.WaveStage = static_cast<int32_t>(difficulty);
    config.WaveMaxWave = waves->GetMaxWave();
    // Clamped before the cast, because a negative maximum would turn into a huge size_t.
    const size_t count = size_t(std::max(config.WaveMaxWave, 0));
    config.WaveTimes.assign(count, TableFixed(MissingWaveTimeSeconds));
    config.WaveSpawnConfigs.assign(count, EnemySpawnConfig {});
    for (size_t i = 0; i < count; ++i) {
        const int32_t wave = int32_t(i) + 1;
        // The first row of the wave in table order.
        const auto found = std::find_if(waves->datas.begin(), waves->datas.end(),
            [wave](const PvPWaveSpawnData& row) { return row.Wave == wave; });
        // A gap in the table keeps its slot, with a default spawn entry and 30 seconds, so wave n
        // stays at index n - 1.
        if (found == waves->datas.end())
            continue;
        const PvPWaveSpawnData& row = *found;
        EnemySpawnConfig& entry = config.WaveSpawnConfigs[i];
        entry.Wave = wave;
        entry.EnemyIndex = row.EnemyIndex;
        entry.EnemyHp = TableFixed(static_cast<float>(row.EnemyHp));
        entry.EnemyGold = row.EnemyGold;
        entry.MagicStone = row.MagicStone;
        entry.Damage = row.Damage;
        entry.SpawnTerm = Fixed {};
        // Unlike the base, which writes 0 here, the PvP table sets the enemy count; the spawn term
        // is zero and random spawning is off.
        entry.EnemyCount = row.EnemyCount;
        entry.MoveSpeed = TableFixed(row.EnemySpeed);
        entry.IsBoss = row.EnemyType == EEnemyType::Boss;
        entry.WaveStartGold = row.waveStartGold;
        entry.WaveStartMagic = row.waveStartMagic;
        entry.EnemySkills = row.EnemySkill;
        entry.RandomSpawn = false;
        entry.RandomEnemyIndexPool.clear();
        entry.IsUnique = false;
        config.WaveTimes[i] = TableFixed(row.WaveTime);
    }
}

} // namespace Morvane::Template
