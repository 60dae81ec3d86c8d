/*
 * Turns the session's dungeon and the player's record into the config of a one-boss match.
 * CurrentStage picks the stage, that stage's retake row gives the boss and its health, and the
 * setting gives the time limit and skill speed. Once the config is filled, the play time is reset
 * and the attempt is logged.
 */
#include "game/battle/rules/dungeon/DungeonRetakeWaveQuantumCallbacks.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/battle/rules/BattleTables.h"
#include "game/battle/rules/flow/IDpmService.h"
#include "game/battle/rules/match/DungeonMatchSession.h"
#include "game/battle/rules/match/SessionCombatBuff.h"
#include "game/core/RLog.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/lobby/UserDungeonRecordModel.h"
#include "game/player/models/UserInGameModel.h"
#include "game/services/analytics/EventLoggers.h"
#include "game/tables/dungeon/SpecData_DungeonWaveSpawnRetake.h"
#include "simulation/state/RuntimeConfig.h"

#include <fmt/format.h>

namespace Morvane::Template {
REGISTER_COMPONENT(DungeonRetakeWaveQuantumCallbacks);

// Without the player's records the stage falls back to 1. Without the retake table the records are
// asked with a maximum stage of 0.
int32_t DungeonRetakeWaveQuantumCallbacks::CurrentStage(int32_t dungeonIdx)
{
    const auto retake = BattleTable<SpecData_DungeonWaveSpawnRetake>();
    const auto data = GlobalServiceLocator::Instance().Get<UserDataManager>();
    const auto records = data ? data->UserDungeonRecordModel() : Engine::Ref<UserDungeonRecordModel>();
    const int32_t maxStage = retake ? retake->GetMaxStage() : 0;
    return records ? records->GetCurrentStage(dungeonIdx, maxStage) : 1;
}

RuntimeConfig& DungeonRetakeWaveQuantumCallbacks::BuildWaveConfig(RuntimeConfig& config)
{
    const int32_t dungeonIdx = DungeonMatchSession::DungeonIdx();
    const int32_t stage = CurrentStage(dungeonIdx);
    const auto retake = BattleTable<SpecData_DungeonWaveSpawnRetake>();
    const SpecRow<DungeonWaveSpawnRetakeData> row
        = retake ? retake->GetSpawnData(stage) : SpecRow<DungeonWaveSpawnRetakeData>();
    // Leaves before anything is changed: the config goes back as it came in, no skill factor is
    // set and no attempt is logged.
    if (!row) {
        RLog::LogError(fmt::format("[Dungeon] 스폰 데이터 없음 - DungeonIdx:{0} Stage:{1} "
                                   "(SpecData_DungeonWaveSpawnRetake 시트 확인 필요)",
                           dungeonIdx, stage),
            "Dungeon");
        return config;
    }
    // The factor travels through SessionCombatBuff and not through the config, so it has to be set
    // here as well.
    SessionCombatBuff::SetSkillAccelMultiplier(_dungeonRetakeSetting.SkillAccelMultiplier());

    config.Seed = NewSeed();
    config.WaveStage = stage;
    config.WaveMaxWave = 1;
    // One entry for the one wave: the default setting gives a single wave of 60 seconds.
    config.WaveTimes = { TableFixed(_dungeonRetakeSetting.TimeLimit()) };
    EnemySpawnConfig target;
    target.Wave = 1;
    target.EnemyIndex = row->EnemyIndex;
    target.EnemyHp = TableFixed(static_cast<float>(row->EnemyHp));
    target.Damage = GOAL_DAMAGE;
    target.SpawnTerm = TableFixed(SPAWN_TERM);
    target.MoveSpeed = TableFixed(ENEMY_MOVE_SPEED);
    target.IsBoss = true;
    config.WaveSpawnConfigs = { target };

    config.BossKillRemainingTime = Lockstep::Fixed();
    FillMapData(config);
    config.MaxLife = MAX_LIFE;
    config.StartCoin = 0;
    config.StartMagicStone = 0;
    ResetPlayTime();

    // The model and the DPM service are optional here. A missing one only leaves its reference
    // empty, and the event is sent all the same.
    const auto data = GlobalServiceLocator::Instance().Get<UserDataManager>();
    const Engine::Ref<UserInGameModel> model = data ? data->UserInGameModel() : Engine::Ref<UserInGameModel>();
    SceneServiceLocator* locator = SceneServiceLocator::Instance();
    const Engine::Ref<IDpmService> dpm = locator ? locator->Get<IDpmService>() : Engine::Ref<IDpmService>();
    DungeonEventLogger::Send("try_dungeon", model.TryGet(), dpm.TryGet(), dungeonIdx, stage, 1.0f, std::nullopt);
    return config;
}

} // namespace Morvane::Template
