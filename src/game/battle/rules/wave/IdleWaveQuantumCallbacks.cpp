/*
 * Prepares the idle battle's runtime config and passes the simulation's idle events on to the wave
 * channel. The config is built from the wave and settings tables, relic and premium services and
 * the player's season progress. Building it also stores a copy of the spawn configs, which the
 * boss checks later read through the index that CheckBossWave sets. Events reach the UI side only
 * if OnRegisterEvent found the channel.
 */
#include "game/battle/rules/wave/IdleWaveQuantumCallbacks.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/battle/rules/BattleTables.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/match/SessionCombatBuff.h"
#include "game/battle/rules/stats/IIdleRelicStatReader.h"
#include "game/core/channels/WaveEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/idle/IIdlePremiumService.h"
#include "game/player/UserDataManager.h"
#include "game/player/idle/UserIdleSeasonModel.h"
#include "game/tables/idle/SpecData_IdleInGameInfo.h"
#include "game/tables/idle/SpecData_IdleWaveSpawn.h"
#include "lockstep/Frame.h"
#include "simulation/events/SimulationEvents.h"
#include "simulation/state/MatchGlobals.h"

#include <algorithm>
#include <fmt/format.h>
#include <stdexcept>

namespace Morvane::Template {
REGISTER_COMPONENT(IdleWaveQuantumCallbacks);

namespace {

Engine::Ref<UserIdleSeasonModel> SeasonModel()
{
    const auto data = GlobalServiceLocator::Instance().Get<UserDataManager>();
    // Null without user data; the callers then fall back to defaults.
    return data ? data->UserIdleSeasonModel() : Engine::Ref<UserIdleSeasonModel>();
}

const IdleInGameInfoData& IdleSettings()
{
    const auto info = BattleTable<SpecData_IdleInGameInfo>();
    // Thrown rather than defaulted, because the time limits have no fallback.
    if (!info)
        throw std::logic_error("[Idle] No Idle_InGameInfo table");
    return *info->datas.Handle(0);
}

} // namespace

EnemySpawnConfig IdleWaveQuantumCallbacks::ToSpawnConfig(const IdleWaveSpawnData& row)
{
    EnemySpawnConfig wave;
    wave.Wave = row.Wave;
    // The first listed enemy is the fixed one, and an empty list gives index 0. The full list also
    // goes into RandomEnemyIndexPool below.
    wave.EnemyIndex = row.EnemyIndex.empty() ? 0 : row.EnemyIndex.front();
    wave.EnemyHp = TableFixed(static_cast<float>(row.EnemyHp));
    wave.SpawnTerm = TableFixed(row.SpawnTerm);
    wave.EnemyCount = row.SpawnCount;
    wave.MoveSpeed = TableFixed(row.EnemySpeed);
    wave.IsBoss = row.EnemyType == EEnemyType::Boss;
    wave.EnemySkills = row.EnemySkill;
    wave.RandomSpawn = row.RandomSpawn;
    wave.RandomEnemyIndexPool = row.EnemyIndex;
    // A random spawn overrides the row's unique flag.
    wave.IsUnique = row.IsUnique && !row.RandomSpawn;
    return wave;
}

RuntimeConfig& IdleWaveQuantumCallbacks::BuildWaveConfig(RuntimeConfig& config)
{
    config.Seed = NewSeed();
    PopulateIdleWaves(config);
    FillMapData(config);
    config.MaxLife = MAX_LIFE;
    InjectStartResources(config);
    FillEnemySkills(config);
    ResetPlayTime();
    return config;
}

Lockstep::Fixed IdleWaveQuantumCallbacks::RequirePositive(int value, std::string_view column)
{
    if (value <= 0)
        throw std::logic_error(
            fmt::format("[Idle] Idle_InGameInfo.{0}가 0 이하 ({1}) - 시트 미반영 여부 확인", column, value));
    // Widened to 64 bits before the multiplication, as 32768 * 65536 would already overflow a
    // 32-bit int. 30 becomes raw 1966080.
    return Lockstep::Fixed::FromRaw(int64_t(value) * 65536);
}

void IdleWaveQuantumCallbacks::PopulateIdleWaves(RuntimeConfig& config)
{
    const auto table = BattleTable<SpecData_IdleWaveSpawn>();
    if (!table)
        throw std::logic_error("[Idle] No Idle_WaveSpawn table");
    const std::vector<IdleWaveSpawnData>& rows = table->GetWaveOrderedList();
    const IdleInGameInfoData& settings = IdleSettings();

    // The settings are checked before the first write to the config or to SessionCombatBuff, so a
    // bad value throws without leaving half of them applied.
    const Lockstep::Fixed normalTime = RequirePositive(settings.NormalTimeLimit, "NormalTimeLimit");
    const Lockstep::Fixed bossTime = RequirePositive(settings.BossTimeLimit, "BossTimeLimit");
    const auto relics = GlobalServiceLocator::Instance().Get<IIdleRelicStatReader>();
    // Without a relic reader the bonus is 0. It is added to boss waves only: a limit of 60 with a
    // bonus of 5 gives 65, while normal waves keep their limit.
    const float bossTimeBonus = relics ? relics->GetRawValue(EStatType::IdleBossTimeBonus, 0) : 0.0f;
    // Zero is allowed here, unlike for the time limits; only a negative delay throws.
    if (settings.RetryDelay < 0)
        throw std::logic_error(fmt::format("[Idle] Idle_InGameInfo.RetryDelay가 음수 ({0})", settings.RetryDelay));
    if (settings.SkillAccelRate <= 0)
        throw std::logic_error(fmt::format(
            "[Idle] Idle_InGameInfo.SkillAccelRate가 0 이하 ({0}) - 시트 미반영 여부 확인", settings.SkillAccelRate));
    SessionCombatBuff::SetSkillAccelMultiplier(static_cast<float>(settings.SkillAccelRate));

    config.WaveStage = 0;
    config.WaveMaxWave = static_cast<int32_t>(rows.size());
    // Both lists are emptied so that building into the same config again does not append a second
    // set. They are then filled in one loop and stay parallel, one entry per table row.
    config.WaveTimes.clear();
    config.WaveSpawnConfigs.clear();
    for (const IdleWaveSpawnData& row : rows) {
        const bool boss = row.EnemyType == EEnemyType::Boss;
        config.WaveTimes.push_back(boss ? bossTime + TableFixed(bossTimeBonus) : normalTime);
        config.WaveSpawnConfigs.push_back(ToSpawnConfig(row));
    }
    config.IdleRetryDelay = Lockstep::Fixed::FromRaw(int64_t(settings.RetryDelay) * 65536);
    const Engine::Ref<UserIdleSeasonModel> season = SeasonModel();
    config.IdleStartWave = season ? season->GetPatrolBestWave() : UserIdleSeasonModel::DEFAULT_BEST_WAVE;
    // The block counts only for the wave the battle starts on: blocked wave 20 with start wave 20
    // gives true, with start wave 21 false. Without a season it is false.
    config.IdleStartBossBlocked = season && season->GetBossBlockedWave() == config.IdleStartWave;
    config.IdleStartSpeedRate = GetStartSpeedRate();
    // Kept here because the config belongs to the caller, while boss checks are made later during
    // the battle.
    _waveConfigs = config.WaveSpawnConfigs;
}

int32_t IdleWaveQuantumCallbacks::GetStartSpeedRate()
{
    const auto premium = GlobalServiceLocator::Instance().Get<IIdlePremiumService>();
    const Engine::Ref<UserIdleSeasonModel> season = SeasonModel();
    // The boost needs both an active premium and the season's own switch turned on; if either is
    // off or its source is missing, the battle starts at speed 1.
    if (premium && premium->IsActive() && season && season->IsSpeedBoostOn())
        return premium->IdleSpeedRate();
    return 1;
}

void IdleWaveQuantumCallbacks::InjectStartResources(RuntimeConfig& config)
{
    // The base fills its own values first and the zeros follow; in the other order the base could
    // overwrite them.
    WaveQuantumCallbacks::InjectStartResources(config);
    // The idle battle pays from the account's wallet: the simulation's own coins stay at nothing.
    config.StartCoin = 0;
    config.StartMagicStone = 0;
    config.DefaultSummonCost = 0;
    config.SummonIncreaseCost = 0;
}

void IdleWaveQuantumCallbacks::OnRegisterEvent()
{
    // Without a hub the channel stays null and the handlers below drop their events.
    if (const Engine::Ref<EventHub> hub = EventHub::Instance())
        _waveChannel = hub->GetEvent<WaveEventChannel>();
    const Engine::Ref<IdleWaveQuantumCallbacks> self(this);
    auto& events = QuantumViewFrame::Events();
    _subscriptions.push_back(events.Subscribe<EventIdleChallengeStarted>([self](const EventIdleChallengeStarted& e) {
        if (self)
            self->HandleChallengeStarted(e);
    }));
    _subscriptions.push_back(events.Subscribe<EventIdleBossWaiting>([self](const EventIdleBossWaiting& e) {
        if (self)
            self->HandleBossWaiting(e);
    }));
    _subscriptions.push_back(events.Subscribe<EventIdleWaveCleared>([self](const EventIdleWaveCleared& e) {
        if (self)
            self->HandleWaveCleared(e);
    }));
    _subscriptions.push_back(events.Subscribe<EventIdleWaveTimeOver>([self](const EventIdleWaveTimeOver& e) {
        if (self)
            self->HandleWaveTimeOver(e);
    }));
}

void IdleWaveQuantumCallbacks::HandleChallengeStarted(const EventIdleChallengeStarted& e)
{
    if (!_waveChannel)
        return;
    // Infinite mode is announced before the start, so listeners already know the mode when the
    // challenge begins.
    if (e.IsInfinite)
        _waveChannel->EnterInfiniteWave();
    _waveChannel->IdleChallengeStart(e.Wave);
}

void IdleWaveQuantumCallbacks::HandleBossWaiting(const EventIdleBossWaiting& e)
{
    if (_waveChannel)
        _waveChannel->IdleBossWait(e.Wave);
}

void IdleWaveQuantumCallbacks::HandleWaveCleared(const EventIdleWaveCleared& e)
{
    if (_waveChannel)
        _waveChannel->IdleWaveClear(e.Wave, bool(e.IsFinal));
}

void IdleWaveQuantumCallbacks::HandleWaveTimeOver(const EventIdleWaveTimeOver& e)
{
    if (_waveChannel)
        _waveChannel->IdleWaveTimeOver(e.Wave, bool(e.IsBoss));
}

const EnemySpawnConfig* IdleWaveQuantumCallbacks::CurrentWaveConfig() const
{
    // Covers both no wave yet and a wave beyond the table; callers treat null as not a boss wave.
    if (_currentWaveIndex < 0 || size_t(_currentWaveIndex) >= _waveConfigs.size())
        return nullptr;
    return &_waveConfigs[size_t(_currentWaveIndex)];
}

void IdleWaveQuantumCallbacks::CheckBossWave(int32_t, int32_t wave)
{
    // Waves count from 1 and the list from 0, so wave 1 reads entry 0. The index is stored for
    // normal waves too, otherwise IsCurrentWaveBossEnemy would go on answering for the last boss.
    _currentWaveIndex = wave - 1;
    if (const EnemySpawnConfig* current = CurrentWaveConfig(); current && current->IsBoss)
        MarkBossWave();
}

bool IdleWaveQuantumCallbacks::IsCurrentWaveBossEnemy(int32_t enemyIndex) const
{
    const EnemySpawnConfig* current = CurrentWaveConfig();
    if (!current || !current->IsBoss)
        return false;
    const auto& pool = current->RandomEnemyIndexPool;
    // The pool is searched as well, since a boss row can list several enemies and EnemyIndex holds
    // just the first.
    return current->EnemyIndex == enemyIndex || std::find(pool.begin(), pool.end(), enemyIndex) != pool.end();
}

bool IdleWaveQuantumCallbacks::IsCountdownWaveStart(const EventWaveStarted&) const
{
    const Lockstep::Frame* frame = QuantumViewFrame::Verified();
    // Without a verified frame the start does not count as a countdown.
    return frame && bool(frame->Globals<MatchGlobals>().CountdownActive);
}

bool IdleWaveQuantumCallbacks::ShouldShowWaveStartToast(int32_t) const
{
    const Lockstep::Frame* frame = QuantumViewFrame::Verified();
    // The toast is held back only when a verified frame reports infinite mode; with no frame it is
    // shown.
    return !frame || !bool(frame->Globals<MatchGlobals>().IdleInfinite);
}

} // namespace Morvane::Template
