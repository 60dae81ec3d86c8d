/*
 * Fills a RuntimeConfig from the tables, map and pentagram settings, and turns the simulation's
 * wave events into model updates, channel messages, toasts and music. BuildWaveConfig drives the
 * setup and leaves waves and start resources to virtual hooks. OnCreate fetches the channels that
 * OnEnable subscribes to, so it has to run first. During a match _countdownActive and _waveActive
 * tell whether the countdown or the wave timer is running, and _isGameOver makes the handlers
 * return early. Wave times are read from the verified simulation frame, not counted locally.
 */
#include "game/battle/rules/wave/WaveQuantumCallbacks.h"

#include "engine/base/Random.h"
#include "engine/base/Rounding.h"
#include "engine/base/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "game/battle/bots/BotMatchSession.h"
#include "game/battle/rules/BattleTables.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/flow/GameResultHandler.h"
#include "game/battle/rules/flow/IDpmService.h"
#include "game/battle/rules/map/EnemySpawnPoint.h"
#include "game/battle/rules/map/IMapService.h"
#include "game/battle/rules/map/MapCell.h"
#include "game/battle/rules/match/MatchSessionType.h"
#include "game/battle/rules/pentagram/PentagramSpaceController.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/units/enemies/path/EnemyPathData.h"
#include "game/core/channels/EnemyEventChannel.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/core/channels/WaveEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/core/sound/ISoundService.h"
#include "game/core/util/DeterministicFP.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserInGameModel.h"
#include "game/player/models/UserInfoModel.h"
#include "game/services/analytics/EventLoggers.h"
#include "game/tables/ingame/SpecData_InGameInfo.h"
#include "game/tables/skin/SpecData_CommanderDef.h"
#include "game/tables/stage/SpecData_EnemySkill.h"
#include "game/tables/stage/SpecData_Stage.h"
#include "game/tables/stage/SpecData_WaveSpawn.h"
#include "game/ui/toolkit/toast/UI_WaveStartToastController.h"
#include "lockstep/Frame.h"
#include "simulation/events/SimulationEvents.h"
#include "simulation/state/MatchGlobals.h"
#include "simulation/state/RuntimeConfig.h"

#include <algorithm>
#include <cmath>

namespace Morvane::Template {
REGISTER_COMPONENT(WaveQuantumCallbacks);

namespace {

// Used for a wave number without a table row.
constexpr float DefaultWaveTimeSeconds = 30.0f;

// The raw value counts 1/65536ths, so 98304 becomes 1.5 seconds.
float ToSeconds(Fixed value)
{
    return static_cast<float>(value.Raw) * (1.0f / 65536.0f);
}

Engine::Ref<UserInGameModel> InGameModel()
{
    const auto data = GlobalServiceLocator::Instance().Get<UserDataManager>();
    return data ? data->UserInGameModel() : Engine::Ref<UserInGameModel>();
}

Engine::Ref<IMapService> MapService()
{
    SceneServiceLocator* locator = SceneServiceLocator::Instance();
    return locator ? locator->Get<IMapService>() : Engine::Ref<IMapService>();
}

// Rounds up so that a countdown shows 1 until it has really run out: 2.1 gives 3, 0.2 gives 1.
// Zero and negative times give 0, so a result is never negative and -1 is free to mean "nothing
// sent yet".
int32_t CeilSeconds(Fixed remaining)
{
    const float seconds = ToSeconds(remaining);
    if (!(seconds > 0) || std::isinf(seconds))
        return 0;
    return Engine::TruncateToInt<int32_t>(std::ceil(seconds));
}

} // namespace

void WaveQuantumCallbacks::OnCreate()
{
    // Without a hub the three channels stay unset, which is why their users test them before each
    // call.
    if (const Engine::Ref<EventHub> hub = EventHub::Instance()) {
        _waveEventChannel = hub->GetEvent<WaveEventChannel>();
        _toastEventChannel = hub->GetEvent<ToastEventChannel>();
        _enemyEventChannel = hub->GetEvent<EnemyEventChannel>();
    }
    _soundService = GlobalServiceLocator::Instance().Get<ISoundService>();
}

// Subscribes to the simulation events through handles kept in _subscriptions, and to the two
// channels by object and method. OnDisable undoes both kinds, so a subscription added here needs
// its counterpart there.
void WaveQuantumCallbacks::OnEnable()
{
    const Engine::Ref<WaveQuantumCallbacks> self(this);
    auto& events = QuantumViewFrame::Events();
    _subscriptions.push_back(events.Subscribe<EventWaveStarted>([self](const EventWaveStarted& e) {
        if (self)
            self->HandleWaveStarted(e);
    }));
    _subscriptions.push_back(events.Subscribe<EventWaveFinished>([self](const EventWaveFinished& e) {
        if (self)
            self->HandleWaveFinished(e);
    }));
    _subscriptions.push_back(events.Subscribe<EventStageClearEvent>([self](const EventStageClearEvent& e) {
        if (self)
            self->HandleStageClear(e);
    }));
    _subscriptions.push_back(events.Subscribe<EventWaveCountdownEvent>([self](const EventWaveCountdownEvent& e) {
        if (self)
            self->HandleWaveCountdown(e);
    }));
    _subscriptions.push_back(events.Subscribe<EventEnemyDiedEvent>([self](const EventEnemyDiedEvent& e) {
        if (self)
            self->HandleEnemyDied(e);
    }));
    if (_waveEventChannel)
        _waveEventChannel->OnStageClear.Subscribe(this, &WaveQuantumCallbacks::HandleStageClearChannel);
    if (_enemyEventChannel)
        _enemyEventChannel->OnLifeDepleted.Subscribe(this, &WaveQuantumCallbacks::HandleGameOver);
    // Runs last, as the hook where a derived class adds its own events after the shared ones.
    OnRegisterEvent();
}

void WaveQuantumCallbacks::OnDisable()
{
    // Dropping the handles ends the simulation subscriptions; the channel ones are removed by
    // naming the same object and method they were added with.
    _subscriptions.clear();
    if (_waveEventChannel)
        _waveEventChannel->OnStageClear.Unsubscribe(this, &WaveQuantumCallbacks::HandleStageClearChannel);
    if (_enemyEventChannel)
        _enemyEventChannel->OnLifeDepleted.Unsubscribe(this, &WaveQuantumCallbacks::HandleGameOver);
}

// A missing model and a difficulty of None both count as Normal, so callers can look up table rows
// without handling None.
EDifficultyLevel WaveQuantumCallbacks::CurrentDifficulty() const
{
    const Engine::Ref<UserInGameModel> model = InGameModel();
    const EDifficultyLevel difficulty = model ? model->Difficulty() : EDifficultyLevel::None;
    return difficulty == EDifficultyLevel::None ? EDifficultyLevel::Normal : difficulty;
}

// The order matters to overriders. Waves and map data come first, then MaxLife, and
// InjectStartResources after it, so a value the hook writes to MaxLife is not overwritten here.
// FillMapData reads IsPvpMode, which therefore has to be set before this call. The play time is
// reset and the try_stage event sent on each build, so calling this twice reports two attempts.
RuntimeConfig& WaveQuantumCallbacks::BuildWaveConfig(RuntimeConfig& config)
{
    const EDifficultyLevel difficulty = CurrentDifficulty();
    config.Seed = NewSeed();
    config.BossKillRemainingTime = TableFixed(_bossKillRemainingTime);
    PopulateWaveSpawnConfigs(config, difficulty);
    FillMapData(config);

    const auto stages = BattleTable<SpecData_Stage>();
    config.MaxLife = stages ? stages->GetLifeByDifficulty(difficulty) : DEFAULT_MAX_LIFE;
    InjectStartResources(config);

    FillEnemySkills(config);
    FillPentagram(config, difficulty);
    ResetPlayTime();
    SendTryStage(difficulty);
    return config;
}

void WaveQuantumCallbacks::FillEnemySkills(RuntimeConfig& config)
{
    // Cleared first so that building into a used config does not list the skills twice; without
    // the table the list stays empty.
    config.EnemySkillConfigs.clear();
    if (const auto skills = BattleTable<SpecData_EnemySkill>())
        for (const EnemySkillData& row : skills->datas) {
            EnemySkillConfig skill;
            skill.SkillIndex = row.SkillIndex;
            for (const float value : row.Value)
                skill.Values.push_back(TableFixed(value));
            config.EnemySkillConfigs.push_back(std::move(skill));
        }
}

// The 32 random bits are kept as they are, so a seed can be negative.
int32_t WaveQuantumCallbacks::NewSeed()
{
    return static_cast<int32_t>(Engine::Random::Shared().NextUInt32());
}

// Needs Hard difficulty, the regen and boss settings, and at least one boss wave; otherwise only
// the inactive flag is written. The shamans are a second, optional stage: without their setting,
// specs or a space controller in the scene, the pentagram stays active and the shaman fields are
// left alone.
void WaveQuantumCallbacks::FillPentagram(RuntimeConfig& config, EDifficultyLevel difficulty) const
{
    config.IsPentagramActive = difficulty == EDifficultyLevel::Hard && _pentagramRegenSetting && _pentagramBossSetting
        && !_pentagramBossSetting->BossWaves().empty();
    if (!config.IsPentagramActive)
        return;
    config.PentagramBossWaves = _pentagramBossSetting->BossWaves();
    int32_t largest = 0;
    for (const RegenCoefficient& entry : _pentagramRegenSetting->RegenCoefficients())
        largest = std::max(largest, entry.ShamanCount);
    // The list is indexed by the number of living shamans, hence one slot more than the largest
    // count. Counts 0 to 3 give four slots. A count that no entry names keeps 0, and of two
    // entries for the same count the later one wins.
    config.PentagramRegenCoefficients.assign(size_t(largest) + 1, Lockstep::Fixed {});
    // Negative counts are skipped, as they cannot be an index; starting largest at 0 keeps the
    // list at one slot or more.
    for (const RegenCoefficient& entry : _pentagramRegenSetting->RegenCoefficients())
        if (entry.ShamanCount >= 0)
            config.PentagramRegenCoefficients[size_t(entry.ShamanCount)] = TableFixed(entry.Coefficient);

    const auto space = Engine::SceneManager::FindObjectOfType<PentagramSpaceController>();
    if (!_pentagramShamanSetting || _pentagramShamanSetting->ShamanSpecs().empty() || !space)
        return;
    std::vector<ShamanSpec> specs = _pentagramShamanSetting->ShamanSpecs();
    // By index; specs of one index keep their listed order.
    for (size_t i = 1; i < specs.size(); ++i)
        for (size_t j = i; j > 0 && specs[j].Index < specs[j - 1].Index; --j)
            std::swap(specs[j], specs[j - 1]);
    // Cut after sorting, so the three lowest indices survive. With indices 4, 0, 2 and 1 the
    // shamans kept are 0, 1 and 2.
    specs.resize(std::min<size_t>(specs.size(), 3));
    config.PentagramShamanIndices.clear();
    config.PentagramShamanPositions.clear();
    // Both lists grow together, so entry i of one belongs to entry i of the other. The position is
    // looked up by the rank after sorting, not by the spec's Index: indices 5 and 9 take positions
    // 0 and 1.
    for (size_t i = 0; i < specs.size(); ++i) {
        config.PentagramShamanIndices.push_back(specs[i].PrefabIndex);
        const glm::vec3 position = space->GetShamanSpawnPosition(int32_t(i));
        config.PentagramShamanPositions.push_back(DeterministicFP::FromVector2(position.x, position.y));
    }
    config.PentagramShamanHpPercent = _pentagramShamanSetting->HpPercentOfBossMaxHp();
}

// Scales by 65536 and drops the fraction, so 0.05 becomes raw 3276 rather than 3277. Table values
// on their way into the config should go through here, so that they are all rounded alike.
Lockstep::Fixed WaveQuantumCallbacks::TableFixed(float value)
{
    return Fixed::FromRaw(Engine::TruncateToInt<int64_t>(value * 65536.0f));
}

// Takes paths, area spawn points and captain spawns from the map service, and the captain's range
// from the commander table. The two sources are independent: without a map service the captain
// fields are still filled, and a missing path or cell leaves its own field as it was.
void WaveQuantumCallbacks::FillMapData(RuntimeConfig& config) const
{
    if (const Engine::Ref<IMapService> map = MapService()) {
        if (const Engine::Ref<EnemyPathData> path = map->CurrentPathData()) {
            config.PathAreaA = path->GetAreaAPathFP();
            config.PathAreaB = path->GetAreaBPathFP();
        }
        // Area index 0 goes to area A and any other index to area B; when several points share an
        // area, the last one listed sets its position.
        for (const Engine::Ref<EnemySpawnPoint>& point : map->GetSpawnPoints())
            (point->AreaIndex() == 0 ? config.SpawnPointAreaA : config.SpawnPointAreaB) = point->CachedPosition();
        // The array maps a lane number to its config field. It has four entries, so the lane count
        // below must not exceed 4.
        FixedVector2* spawns[] = { &config.CaptainSpawnPlayer0, &config.CaptainSpawnPlayer1,
            &config.CaptainSpawnPlayer2, &config.CaptainSpawnPlayer3 };
        const int32_t lanes = config.IsPvpMode ? 4 : 2;
        for (int32_t lane = 0; lane < lanes; ++lane)
            if (const Engine::Ref<MapCell> cell = map->GetCaptainSpawnCell(lane)) {
                const glm::vec3 position = cell->WorldPosition();
                *spawns[lane] = DeterministicFP::FromVector2(position.x, position.y);
            }
    }
    config.CaptainCommanderIdx = CommanderIndex;
    if (const auto commanders = BattleTable<SpecData_CommanderDef>())
        if (const auto commander = commanders->GetCommanderData(CommanderIndex))
            config.CaptainAttackRange = TableFixed(commander->AttackRange);
}

// Tolerates missing services: absent model and DPM service are passed on as empty pointers, and
// without user info the level is sent as 0.
void WaveQuantumCallbacks::SendTryStage(EDifficultyLevel difficulty) const
{
    const auto data = GlobalServiceLocator::Instance().Get<UserDataManager>();
    const Engine::Ref<UserInGameModel> model = data ? data->UserInGameModel() : Engine::Ref<UserInGameModel>();
    const Engine::Ref<UserInfoModel> info = data ? data->UserInfoModel() : Engine::Ref<UserInfoModel>();
    SceneServiceLocator* locator = SceneServiceLocator::Instance();
    const Engine::Ref<IDpmService> dpm = locator ? locator->Get<IDpmService>() : Engine::Ref<IDpmService>();
    StageEventLogger::Send("try_stage", model.TryGet(), dpm.TryGet(), 0, static_cast<int32_t>(difficulty), std::nullopt,
        BotMatchSession::IsActive(), nullptr, info ? info->Level() : 0);
}

// Fills one spawn entry and one wave time per wave of the difficulty, with wave n at index n - 1.
// Other code relies on that index, such as ExpectedBossCount, so waves without a row keep a
// default entry instead of being left out.
void WaveQuantumCallbacks::PopulateWaveSpawnConfigs(RuntimeConfig& config, EDifficultyLevel difficulty)
{
    const auto waves = BattleTable<SpecData_WaveSpawn>();
    config.WaveStage = static_cast<int32_t>(difficulty);
    // A missing table gives a maximum of 0 and with it an empty loop, which is what keeps the
    // waves pointer from being used below.
    config.WaveMaxWave = waves ? waves->GetMaxWave(difficulty) : 0;
    const size_t count = size_t(std::max(config.WaveMaxWave, 0));
    config.WaveTimes.assign(count, TableFixed(DefaultWaveTimeSeconds));
    config.WaveSpawnConfigs.assign(count, EnemySpawnConfig {});
    for (size_t i = 0; i < count; ++i) {
        const int32_t wave = int32_t(i) + 1;
        const SpecRow<WaveSpawnData> row = waves->GetWaveSpawnData(difficulty, wave);
        if (!row)
            continue;
        EnemySpawnConfig& entry = config.WaveSpawnConfigs[i];
        entry.Wave = wave;
        // The first listed enemy is the fixed choice and the whole list becomes the random pool: a
        // row with 7 and 8 gives EnemyIndex 7 and the pool 7, 8. An empty list gives 0.
        entry.EnemyIndex = row->EnemyIndex.empty() ? 0 : row->EnemyIndex.front();
        entry.EnemyHp = TableFixed(static_cast<float>(row->EnemyHp));
        entry.EnemyGold = row->EnemyGold;
        entry.MagicStone = row->MagicStone;
        entry.Damage = row->Damage;
        entry.SpawnTerm = TableFixed(row->SpawnTerm);
        entry.EnemyCount = 0;
        entry.MoveSpeed = TableFixed(row->EnemySpeed);
        entry.IsBoss = row->EnemyType == EEnemyType::Boss;
        entry.WaveStartGold = row->waveStartGold;
        entry.WaveStartMagic = row->waveStartMagic;
        entry.EnemySkills = row->EnemySkill;
        entry.RandomSpawn = row->RandomSpawn;
        entry.RandomEnemyIndexPool = row->EnemyIndex;
        // Random spawning overrides uniqueness: a row with both flags is not unique, so
        // ExpectedBossCount counts players for it.
        entry.IsUnique = row->IsUnique && !row->RandomSpawn;
        config.WaveTimes[i] = TableFixed(row->WaveTime);
    }
}

void WaveQuantumCallbacks::InjectStartResources(RuntimeConfig& config)
{
    const auto info = BattleTable<SpecData_InGameInfo>();
    const SpecRow<InGameInfoData> row = info ? info->GetData() : SpecRow<InGameInfoData>();
    // Without the row the config keeps whatever resource values it already had.
    if (!row)
        return;
    config.StartCoin = row->Start_Coin;
    config.StartMagicStone = row->Start_MagicStone;
    config.DefaultSummonCost = row->DefaultSummonCost;
    config.SummonIncreaseCost = row->SummonIncreaseCost;
    config.BountyInitialCooldown = Fixed::FromInt(row->BountyInitialCooldown);
}

// None means "keep the current track", while the crossfade flag is replaced on every call. Music
// that is playing goes on; the new choice takes effect the next time a handler starts a track.
void WaveQuantumCallbacks::SetWaveBgm(ESoundType waveBgm, ESoundType finalWaveBgm, bool crossfadeLoop)
{
    if (waveBgm != ESoundType::None)
        _waveBgm = waveBgm;
    if (finalWaveBgm != ESoundType::None)
        _finalWaveBgm = finalWaveBgm;
    _waveBgmCrossfadeLoop = crossfadeLoop;
}

// Setting _isGameOver shuts off the simulation handlers, OnUpdate and the snapshot restore, which
// all test it first. Both the depleted-life and the stage-clear channel events end here.
void WaveQuantumCallbacks::StopWave()
{
    _waveActive = false;
    _isGameOver = true;
}

void WaveQuantumCallbacks::ResetPlayTime()
{
    _playTime = 0;
    _lastPlayTimeUpdate = 0;
}

void WaveQuantumCallbacks::HandleGameOver()
{
    StopWave();
}

void WaveQuantumCallbacks::HandleStageClearChannel(bool)
{
    StopWave();
}

bool WaveQuantumCallbacks::IsCountdownWaveStart(const EventWaveStarted& e) const
{
    return e.Wave == 1;
}

// Stores the new wave before announcing it, resets the per-wave boss state, then decides on
// toasts, music and timer. The display number goes to the model, channel and toast, while progress
// and the rule checks use the simulation's own number.
void WaveQuantumCallbacks::HandleWaveStarted(const EventWaveStarted& e)
{
    if (_isGameOver)
        return;
    _displayWave = ToDisplayWave(e.Wave);
    const Engine::Ref<UserInGameModel> model = InGameModel();
    if (model)
        model->SetWave(_displayWave);
    if (_waveEventChannel) {
        _waveEventChannel->WaveStart(e.Stage, _displayWave, e.MaxWave);
        // Wave 5 of 20 reports 0.25; a maximum of 0 reports 0 instead of dividing by it.
        _waveEventChannel->UpdateWaveProgress(e.MaxWave > 0 ? float(e.Wave) / float(e.MaxWave) : 0.0f);
    }
    // Must come before CheckBossWave, which may set the first two flags again through
    // MarkBossWave. Resetting afterwards would lose the boss wave, and skipping the reset would
    // hide the next boss toast.
    _isBossWave = false;
    _bossSpawnToastShown = false;
    _bossClearToastShown = false;
    _deadBossPlayers.clear();

    if (ShouldShowWaveStartToast(e.Wave) && _toastEventChannel && !GameResultHandler::IsEnded())
        _toastEventChannel->RequestToastOpen(EToastType::Toast_WaveStart, WaveStartToastKey,
            Callback<void(Engine::Ref<ToastBase>)>(this, &WaveQuantumCallbacks::HandleWaveStartToastOpened));
    CheckBossWave(e.Stage, e.Wave);

    _isFinalWave = IsFinalWave(e.Wave, e.MaxWave);
    PlayWaveBgm(_isFinalWave);

    // While the countdown runs the timer is held back; HandleWaveCountdown starts it at zero. The
    // -1 matches no real second, so the first countdown value is sent.
    if (IsCountdownWaveStart(e)) {
        _waveActive = false;
        _countdownActive = true;
        _lastCountdownSecond = -1;
        if (model)
            model->MarkFirstWaveStart();
    } else {
        StartWaveTimer();
    }
}

// Reads _displayWave when the toast opens, which is why HandleWaveStarted sets it before
// requesting the toast. Toasts of another type are ignored.
void WaveQuantumCallbacks::HandleWaveStartToastOpened(Engine::Ref<ToastBase> toast)
{
    if (auto* waveToast = dynamic_cast<UI_WaveStartToastController*>(toast.TryGet()))
        waveToast->SetWave(_displayWave);
}

void WaveQuantumCallbacks::CheckBossWave(int32_t stage, int32_t wave)
{
    const auto waves = BattleTable<SpecData_WaveSpawn>();
    const SpecRow<WaveSpawnData> row
        = waves ? waves->GetWaveSpawnData(static_cast<EDifficultyLevel>(stage), wave) : SpecRow<WaveSpawnData>();
    if (row && row->EnemyType == EEnemyType::Boss)
        MarkBossWave();
}

// The flag is set on every call, but the toast is requested at most once per wave. It counts as
// shown even when the match has ended and no request goes out.
void WaveQuantumCallbacks::MarkBossWave()
{
    _isBossWave = true;
    if (_bossSpawnToastShown)
        return;
    _bossSpawnToastShown = true;
    if (_toastEventChannel && !GameResultHandler::IsEnded())
        _toastEventChannel->RequestToastOpen(EToastType::Toast_Boss, "toast_boss_wave", {});
}

void WaveQuantumCallbacks::PlayWaveBgm(bool finalWave)
{
    if (!_soundService)
        return;
    const ESoundType music = finalWave ? _finalWaveBgm : _waveBgm;
    // Crossfade looping applies to the normal track; the final wave's track is started without it.
    _soundService->PlayAsync(music, false, true, true, 1, 1, 0, true, !finalWave && _waveBgmCrossfadeLoop).Forget();
}

void WaveQuantumCallbacks::StartWaveTimer()
{
    _waveActive = true;
    SendWaveTimer();
}

// Recomputes both numbers from the verified frame, so a skipped update causes no drift. With 30
// seconds total and 12.5 elapsed it sends 17.5; past the end it sends 0 rather than a negative
// time. Without a frame nothing is sent, and OnUpdate tries again while the wave is active.
void WaveQuantumCallbacks::SendWaveTimer()
{
    const Lockstep::Frame* frame = QuantumViewFrame::Verified();
    if (!frame || !_waveEventChannel)
        return;
    const MatchGlobals& globals = frame->Globals<MatchGlobals>();
    const float total = ToSeconds(globals.CurrentWaveTime);
    const float remaining = std::max(0.0f, ToSeconds(globals.CurrentWaveTime - globals.WaveElapsed));
    _waveEventChannel->UpdateWaveTimer(remaining, total);
}

void WaveQuantumCallbacks::HandleWaveCountdown(const EventWaveCountdownEvent& e)
{
    if (_isGameOver)
        return;
    const int32_t seconds = CeilSeconds(e.Remaining);
    // The end of the countdown is handled once, as the active flag is cleared here: the HUD gets a
    // final 0 and the wave timer takes over.
    if (seconds == 0 && _countdownActive) {
        _countdownActive = false;
        _lastCountdownSecond = -1;
        if (_waveEventChannel)
            _waveEventChannel->UpdateCountdown(0);
        StartWaveTimer();
        return;
    }
    _countdownActive = true;
    // Sends whole seconds on change only: 2.3 and then 2.1 both round up to 3 and produce one
    // message, and 1.9 produces the next.
    if (seconds != _lastCountdownSecond) {
        _lastCountdownSecond = seconds;
        if (_waveEventChannel)
            _waveEventChannel->UpdateCountdown(seconds);
    }
}

void WaveQuantumCallbacks::HandleWaveFinished(const EventWaveFinished&)
{
    if (_isGameOver)
        return;
    // Besides stopping the timer, this keeps enemy deaths after the wave's end from counting
    // towards a boss clear.
    _waveActive = false;
    if (_waveEventChannel)
        _waveEventChannel->WaveFinish();
}

void WaveQuantumCallbacks::HandleStageClear(const EventStageClearEvent& e)
{
    if (_isGameOver)
        return;
    // Stops the timer but leaves _isGameOver alone; that flag is set when the channel's own
    // stage-clear event reaches HandleStageClearChannel.
    _waveActive = false;
    if (_waveEventChannel)
        _waveEventChannel->StageClear(static_cast<bool>(e.IsClear));
}

// Looks up the row by the wave stored in the model, so it depends on HandleWaveStarted having
// stored it. Any enemy in a boss row's list matches, not just the first, because random spawning
// may pick any of them.
bool WaveQuantumCallbacks::IsCurrentWaveBossEnemy(int32_t enemyIndex) const
{
    const auto waves = BattleTable<SpecData_WaveSpawn>();
    const Engine::Ref<UserInGameModel> model = InGameModel();
    if (!waves || !model)
        return false;
    const SpecRow<WaveSpawnData> row = waves->GetWaveSpawnData(CurrentDifficulty(), model->Wave());
    if (!row || row->EnemyType != EEnemyType::Boss)
        return false;
    return std::find(row->EnemyIndex.begin(), row->EnemyIndex.end(), enemyIndex) != row->EnemyIndex.end();
}

// How many players' bosses must die before the wave counts as cleared. Solo sessions and unique
// bosses need 1, other waves one per joined player. Without a verified frame or a joined player it
// assumes 2.
int32_t WaveQuantumCallbacks::ExpectedBossCount() const
{
    if (MatchSessionType::IsSoloSession())
        return 1;
    const Lockstep::Frame* frame = QuantumViewFrame::Verified();
    if (!frame)
        return 2;
    const MatchGlobals& globals = frame->Globals<MatchGlobals>();
    const auto& config = frame->Config<RuntimeConfig>();
    const int32_t wave = globals.CurrentWave;
    // The range check comes first because waves count from 1 and the list from 0: wave 20 reads
    // entry 19, and wave 0 must not be looked up.
    if (wave >= 1 && size_t(wave) <= config.WaveSpawnConfigs.size()
        && config.WaveSpawnConfigs[size_t(wave - 1)].IsUnique)
        return 1;
    // Every session has room for the engine's maximum of players; the co-op boss count is the players who joined.
    int32_t players = 0;
    for (int32_t player = 0; player < frame->PlayerCount(); ++player)
        players += frame->IsPlayerAdded(player) ? 1 : 0;
    return players < 1 ? 2 : players;
}

// Does two separate jobs: counting kills for the local player, and finding out when the wave's
// bosses are all dead. The kill counts even when the boss checks below end the method.
void WaveQuantumCallbacks::HandleEnemyDied(const EventEnemyDiedEvent& e)
{
    if (_isGameOver)
        return;
    const Engine::Ref<UserInGameModel> model = InGameModel();
    const int32_t localLane = LocalPlayerSlotResolver::UserGlobalSlot().Value;
    // A negative local slot matches no player, so in that case every death is counted.
    if (model && (localLane < 0 || localLane == e.PlayerIndex))
        model->AddKill(1);

    if (!_waveActive || !_isBossWave || _bossClearToastShown || !IsCurrentWaveBossEnemy(e.EnemyIndex))
        return;
    // A set of player indices, so two boss deaths under one player count once. With two joined
    // players, a death for player 0 gives 1 of 2 and returns; one for player 1 completes the
    // clear.
    _deadBossPlayers.insert(e.PlayerIndex);
    if (int32_t(_deadBossPlayers.size()) < ExpectedBossCount())
        return;
    _bossClearToastShown = true;
    if (_toastEventChannel && !GameResultHandler::IsEnded())
        _toastEventChannel->RequestToastOpen(EToastType::Toast_BossClear, "toast_boss_clear", {});
    if (_waveEventChannel)
        _waveEventChannel->BossClear();
    // Once the final boss is dead the music goes back from the final track to the normal one.
    if (_isFinalWave && _soundService)
        _soundService->PlayAsync(_waveBgm, false, true, true, 1, 1, 0, true, _waveBgmCrossfadeLoop).Forget();
}

void WaveQuantumCallbacks::OnUpdate()
{
    if (_isGameOver)
        return;
    if (_waveActive)
        SendWaveTimer();
    // Play time runs on during countdowns and between waves; only game over stops it.
    _playTime += Engine::Time::DeltaTime();
    if (_playTime - _lastPlayTimeUpdate >= 1.0f) {
        // Stores the whole second instead of the exact time, so the reports stay on second
        // boundaries: one at 1.02 stores 1, and the next is due at 2.0, not 2.02.
        _lastPlayTimeUpdate = std::floor(_playTime);
        if (_waveEventChannel)
            _waveEventChannel->UpdatePlayTime(_playTime);
    }
}

// Rebuilds model, HUD and music from the verified frame instead of from events. It repeats the
// parts of HandleWaveStarted that describe the current state and leaves out its toasts, so
// restoring does not announce the wave again.
void WaveQuantumCallbacks::RestoreWaveStateFromSnapshot()
{
    const Lockstep::Frame* frame = QuantumViewFrame::Verified();
    if (_isGameOver || !frame)
        return;
    const MatchGlobals& globals = frame->Globals<MatchGlobals>();
    if (_enemyEventChannel)
        _enemyEventChannel->UpdateLife(globals.CurrentLife, globals.CurrentShield, globals.MaxLife);
    // Checks both numbers, so that the progress division below never has a zero divisor.
    if (globals.CurrentWave >= 1 && globals.MaxWave > 0) {
        _displayWave = ToDisplayWave(globals.CurrentWave);
        if (const Engine::Ref<UserInGameModel> model = InGameModel())
            model->SetWave(_displayWave);
        _isFinalWave = IsFinalWave(globals.CurrentWave, globals.MaxWave);
        PlayWaveBgm(_isFinalWave);
        if (_waveEventChannel) {
            _waveEventChannel->WaveStart(globals.CurrentStage, _displayWave, globals.MaxWave);
            _waveEventChannel->UpdateWaveProgress(float(globals.CurrentWave) / float(globals.MaxWave));
        }
    }
    // The frame's remaining countdown decides between the two states, so exactly one of
    // _countdownActive and _waveActive is set afterwards.
    if (globals.CountdownRemaining.Raw > 0) {
        _countdownActive = true;
        _waveActive = false;
        // Left at -1 although a value is sent right below, so the next countdown event sends its
        // second again even if it is the same.
        _lastCountdownSecond = -1;
        if (_waveEventChannel)
            _waveEventChannel->UpdateCountdown(CeilSeconds(globals.CountdownRemaining));
    } else {
        _countdownActive = false;
        StartWaveTimer();
    }
}

} // namespace Morvane::Template
