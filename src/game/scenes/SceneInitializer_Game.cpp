/*
 * Builds a battle scene for the current match type and starts its session. `Initialize` cleans up,
 * places the scene template and runs the base sequence, in which `RegisterService` finds or
 * creates the services and `InitializeService` loads the map, readies the managers, starts the
 * session and preloads sprites and texts. The start branches by match type and normally ends in
 * `EnterMatch`, which restores a rejoined match and connects the local player. Static
 * match-session classes tell the mode and whether it is a rejoin, while callbacks deal with a
 * failed or stalled session. `OnDestroy` undoes subscriptions and disposes helpers.
 */
#include "game/scenes/SceneInitializer_Game.h"

#include "engine/base/Rounding.h"
#include "engine/base/Time.h"
#include "engine/base/Utf16.h"
#include "engine/base/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/ui/Label.h"
#include "game/backend/account/CurrencyCheatDetector.h"
#include "game/backend/account/ElementalSeasonSpell.h"
#include "game/battle/bots/BotBrainController.h"
#include "game/battle/bots/BotMatchSession.h"
#include "game/battle/bots/replay/BotReplayGuideService.h"
#include "game/battle/bots/replay/PvpBotOwnerStore.h"
#include "game/battle/bots/replay/PvpBotReplaySession.h"
#include "game/battle/projectiles/ProjectileSyncService.h"
#include "game/battle/rules/BattleTables.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/dungeon/DungeonBackgroundController.h"
#include "game/battle/rules/dungeon/DungeonDirector.h"
#include "game/battle/rules/economy/BountyService.h"
#include "game/battle/rules/economy/IdleHeroSkillCostService.h"
#include "game/battle/rules/economy/InGameHeroSkillCostService.h"
#include "game/battle/rules/economy/InGameMissionManager.h"
#include "game/battle/rules/economy/RelicEconomyConfigBuilder.h"
#include "game/battle/rules/economy/ResourceSpendService.h"
#include "game/battle/rules/economy/SpellChanceProvider.h"
#include "game/battle/rules/economy/SpellQuantumCallbacks.h"
#include "game/battle/rules/economy/SpellSummonService.h"
#include "game/battle/rules/flow/AdditionalMissionTracker.h"
#include "game/battle/rules/flow/BattleCommandRecorder.h"
#include "game/battle/rules/flow/BattleGameClock.h"
#include "game/battle/rules/flow/DpmManager.h"
#include "game/battle/rules/flow/GameResultHandler.h"
#include "game/battle/rules/flow/InGameFlowManager.h"
#include "game/battle/rules/flow/PingMonitor.h"
#include "game/battle/rules/flow/SpeedTicketMatchBinder.h"
#include "game/battle/rules/haptic/HapticService.h"
#include "game/battle/rules/map/MapCell.h"
#include "game/battle/rules/map/MapController.h"
#include "game/battle/rules/map/SimulationMapData.h"
#include "game/battle/rules/map/unlock/MapCellUnlockController.h"
#include "game/battle/rules/match/DungeonMatchSession.h"
#include "game/battle/rules/match/IdleMatchSession.h"
#include "game/battle/rules/match/MatchSessionType.h"
#include "game/battle/rules/match/PvpMatchSession.h"
#include "game/battle/rules/match/RecentMatchRecord.h"
#include "game/battle/rules/pvp/PvpCaptainDeathRestorer.h"
#include "game/battle/rules/session/DesyncDetector.h"
#include "game/battle/rules/session/FrameBatchService.h"
#include "game/battle/rules/session/GameSessionLifecycle.h"
#include "game/battle/rules/session/ISlotController.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/session/LocalSpellInventorySync.h"
#include "game/battle/rules/session/LocalUpgradeLevelSync.h"
#include "game/battle/rules/session/MatchEntryFeeConfirmer.h"
#include "game/battle/rules/session/MatchLifecycleHandler.h"
#include "game/battle/rules/session/MatchPresenceTracker.h"
#include "game/battle/rules/session/MatchProgressSnapshotRecorder.h"
#include "game/battle/rules/session/PvpBotFillWatcher.h"
#include "game/battle/rules/session/QuantumSessionService.h"
#include "game/battle/rules/session/ReconnectController.h"
#include "game/battle/rules/session/RemotePlayerStatRegistrar.h"
#include "game/battle/rules/session/SimulationProgressWatcher.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/battle/rules/view/PlayerResourceView.h"
#include "game/battle/rules/view/ViewPositionHelper.h"
#include "game/battle/rules/wave/WaveQuantumCallbacks.h"
#include "game/battle/skills/buffs/BuffManager.h"
#include "game/battle/skills/impl/SpellSacrificeSkill.h"
#include "game/battle/units/captain/CaptainFactory.h"
#include "game/battle/units/captain/CaptainManager.h"
#include "game/battle/units/enemies/EnemyFactory.h"
#include "game/battle/units/enemies/EnemyManager.h"
#include "game/battle/units/enemies/EnemyQuantumCallbacks.h"
#include "game/battle/units/enemies/damage/EnemyDamageBatchService.h"
#include "game/battle/units/enemies/damage/EnemyDamageFloatingPresenter.h"
#include "game/battle/units/heroes/HeroFactory.h"
#include "game/battle/units/heroes/HeroManager.h"
#include "game/battle/units/heroes/HeroQuantumCallbacks.h"
#include "game/battle/units/status/GlobalDefenseReductionService.h"
#include "game/battle/units/status/GlobalSlowService.h"
#include "game/core/RLog.h"
#include "game/core/channels/BountyEventChannel.h"
#include "game/core/channels/NetworkLifecycleEventChannel.h"
#include "game/core/channels/PlayerEventChannel.h"
#include "game/core/channels/SceneEventChannel.h"
#include "game/core/channels/ServiceEventChannel.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/core/channels/TrailEffectEventChannel.h"
#include "game/core/channels/WaveEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/core/resource/IAddressableService.h"
#include "game/core/resource/IPoolService.h"
#include "game/core/resource/IPrefabService.h"
#include "game/core/resource/ITextureService.h"
#include "game/core/resource/PrefabManager.h"
#include "game/core/resource/PrefabSpritePreloader.h"
#include "game/core/sound/ISoundService.h"
#include "game/core/util/GameSpeedHelper.h"
#include "game/devtools/BalanceTestMatchSession.h"
#include "game/idle/IIdleSeasonService.h"
#include "game/idle/IIdleWallet.h"
#include "game/idle/IdleMapThemeSwitcher.h"
#include "game/matchmaking/MatchSlotOverflowGuard.h"
#include "game/matchmaking/OpponentJoinFallbackWatcher.h"
#include "game/matchmaking/PhotonMatchSession.h"
#include "game/matchmaking/PhotonMatchingService.h"
#include "game/player/UserDataManager.h"
#include "game/player/idle/IdleBoardData.h"
#include "game/player/idle/UserIdleSeasonModel.h"
#include "game/player/journals/UserNetworkSessionModel.h"
#include "game/player/journals/UserPendingEntryFeeModel.h"
#include "game/player/journals/UserPendingResultModel.h"
#include "game/player/lobby/UserDungeonRecordModel.h"
#include "game/player/models/UserInGameModel.h"
#include "game/player/models/UserInfoModel.h"
#include "game/scenes/SceneCleaner.h"
#include "game/scenes/ServiceInitializer.h"
#include "game/services/IMembershipService.h"
#include "game/services/IRewardService.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/dungeon/SpecData_Dungeon.h"
#include "game/tables/dungeon/SpecData_DungeonWaveSpawnRetake.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "game/tables/idle/SpecData_IdleSummonChance.h"
#include "game/tables/ingame/SpecData_InGameCurrencyDef.h"
#include "game/tables/ingame/SpecData_InGameInfo.h"
#include "game/tables/ingame/SpecData_InGameSpellChance.h"
#include "game/tables/ingame/SpecData_TutorialSetting.h"
#include "game/tables/profile/SpecData_Emoticon.h"
#include "game/tables/profile/SpecData_UserProfile.h"
#include "game/tables/pvp/SpecData_PvPBounty.h"
#include "game/tables/pvp/SpecData_PvPInGameSpellChance.h"
#include "game/tables/reward/SpecData_CurrencyDef.h"
#include "game/tables/spell/SpecData_Spell.h"
#include "game/tables/stage/SpecData_Bounty.h"
#include "game/tutorial/TutorialMatchSession.h"
#include "game/ui/battle/BountyCooldownHandler.h"
#include "game/ui/battle/ResultOpponentSnapshot.h"
#include "game/ui/battle/UI_InGameChanceHeaderController.h"
#include "game/ui/battle/UI_InGameSpeedButtonController.h"
#include "game/ui/battle/UI_InGameSpellSummonController.h"
#include "game/ui/battle/UI_MenuBoardController.h"
#include "game/ui/battle/UI_MenuBountyController.h"
#include "game/ui/battle/UI_MenuBountyPvPController.h"
#include "game/ui/battle/UI_MenuUpgradeController.h"
#include "game/ui/battle/UI_MissionNoticeSpawner.h"
#include "game/ui/battle/UI_SpellBoardController.h"
#include "game/ui/toolkit/overlay/ReconnectFadeOverlay.h"
#include "game/ui/toolkit/popup/PopupManager.h"
#include "game/ui/toolkit/toast/ToastBase.h"
#include "game/ui/toolkit/toast/ToastManager.h"
#include "game/ui/toolkit/toast/UI_WaveStartToastController.h"
#include "game/ui/toolkit/world/WorldUIManager.h"
#include "lockstep/Frame.h"
#include "lockstep/Runner.h"
#include "relay/RelayClient.h"
#include "simulation/commands/RelicEconomyConfigCommand.h"
#include "simulation/commands/SwitchSlotControlCommand.h"
#include "simulation/state/MatchGlobals.h"
#include "simulation/state/RuntimeConfig.h"
#include "simulation/state/RuntimePlayer.h"

#include <fmt/format.h>

namespace Morvane::Template {
REGISTER_COMPONENT(SceneInitializer_Game);

namespace {

constexpr const char* LogTag = "GameInit";
// Counterpart of the 0 that `TryRequestSlotControlBackToHuman` sends to hand a slot back to its
// player.
constexpr uint8_t ControlModeBot = 1;
// Used for the session when `ResolveLocalBotProfile` yields no profile.
constexpr int32_t BotDifficultyNormal = 1;
// The partner's slot in a bot match.
constexpr int32_t LocalBotSlot = 1;
constexpr double NicknamePollSeconds = 0.1;
// Together with the retry delay of 0.3 this bounds `SendRelicEconomyConfig` to 40 x 0.3 = 12
// seconds of game time.
constexpr int32_t RelicEconomyAttempts = 40;
constexpr double SlotResolveTimeoutSeconds = 5.0;
constexpr double FriendPollSeconds = 0.2;
constexpr float RelicEconomyRetrySeconds = 0.3f;

// Callers test the result for null and go on with an empty model, a default value or a skipped
// step, so a battle can start without user data.
Engine::Ref<UserDataManager> UserData()
{
    return GlobalServiceLocator::Instance().Get<UserDataManager>();
}

/// The dungeon table's row, or nothing.
SpecRow<DungeonData> DungeonRow(int32_t dungeonIdx)
{
    const auto dungeons = BattleTable<SpecData_Dungeon>();
    return dungeons ? dungeons->GetDungeonData(dungeonIdx) : SpecRow<DungeonData>();
}

// Sees what is placed in the scenes at the moment of the call. The lookups in `RegisterService`
// therefore depend on `GenerateScenePrefab` having run first, and a null result means that this
// scene has no such part.
template <typename T> Engine::Ref<T> FindInScenes()
{
    return Engine::SceneManager::FindObjectOfType<T>(true);
}

} // namespace

void SceneInitializer_Game::OnCreate()
{
    if (const Engine::Ref<EventHub> hub = EventHub::Instance()) {
        _serviceEventChannel = hub->GetEvent<ServiceEventChannel>();
        _sceneEventChannel = hub->GetEvent<SceneEventChannel>();
        if (const auto trails = hub->GetEvent<TrailEffectEventChannel>())
            trails->ResetState();
    }
    ResultOpponentSnapshot::Clear();
    // Comes last because with `_playOnAwake` it starts `Initialize`, which may already run up to
    // its first wait inside this call and later raises an event through the channel fetched above.
    SceneInitializer_Base::OnCreate();
}

// Puts two steps ahead of the base sequence: cleaning, so that the pool is emptied before this
// battle uses it, and the scene template, so that `RegisterService` finds the components it
// brings. A missing template throws out of `GenerateScenePrefab` and skips the base start
// altogether; failures inside the base sequence are caught and logged there.
Engine::Task<> SceneInitializer_Game::Initialize()
{
    try {
        if (_cleaner)
            _cleaner->Clean();
        _prefabService = GlobalServiceLocator::Instance().Get<IPrefabService>();
        _poolService = GlobalServiceLocator::Instance().Get<IPoolService>();
        if (const auto addressable = GlobalServiceLocator::Instance().Get<IAddressableService>())
            PrefabManager::AddTemplateKind(*addressable, SceneTemplateLabel, SceneTemplateFolder);
        co_await GenerateScenePrefab();
        co_await SceneInitializer_Base::Initialize();
    } catch (const Engine::OperationCanceled&) {
    } catch (const std::exception& error) {
        RLog::LogError(
            fmt::format("게임 씬 초기화 실패 - 서비스가 일부만 등록된 채로 진행됩니다: {}", error.what()), LogTag);
    }
    // Raised after a failed or cancelled start as well, since both handlers above fall through to
    // here. Listeners learn that the loading is over, not that a session is running.
    if (_serviceEventChannel)
        _serviceEventChannel->SceneInitializeComplete();
    // The sandbox hands out currency at will.
    if (!BalanceTestMatchSession::IsActive) {
        _currencyCheatDetector = Engine::New<CurrencyCheatDetector>();
        if (const Engine::Ref<UserDataManager> data = UserData())
            _currencyCheatDetector->Initialize(data->UserInGameModel());
    }
}

// Types without a case of their own, online co-op among them, use `_scenePrefabKey`.
// `GenerateScenePrefab` keeps the chosen key once the template is placed, because the release in
// `OnDestroy` has to name the same one even if the match type has changed by then.
std::string SceneInitializer_Game::ScenePrefabKey() const
{
    switch (MatchSessionType::Current()) {
    case EMatchType::Tutorial:
        return _tutorialScenePrefabKey;
    case EMatchType::Dungeon:
        return GetDungeonScenePrefabKey(DungeonMatchSession::DungeonIdx());
    case EMatchType::PvP:
        return GetPvpScenePrefabKey();
    case EMatchType::BalanceTest:
        return _balanceTestScenePrefabKey;
    case EMatchType::Idle:
        return GetIdleScenePrefabKey();
    default:
        return _scenePrefabKey;
    }
}

// A missing table, a missing row and a row with an empty key all lead to the general battle scene,
// so a dungeon needs a key in its row only when it has a scene of its own.
std::string SceneInitializer_Game::GetDungeonScenePrefabKey(int32_t dungeonIdx) const
{
    const SpecRow<DungeonData> row = DungeonRow(dungeonIdx);
    return row && !row->ScenePrefabKey.empty() ? row->ScenePrefabKey : _scenePrefabKey;
}

// Falls back as the scene key does, but to the map controller's default map: a row whose `MapKey`
// is empty gives `MapController::DefaultMapKey`.
std::string SceneInitializer_Game::GetDungeonMapKey(int32_t dungeonIdx)
{
    const SpecRow<DungeonData> row = DungeonRow(dungeonIdx);
    return row && !row->MapKey.empty() ? row->MapKey : std::string(MapController::DefaultMapKey);
}

int32_t SceneInitializer_Game::PvpDungeonIdx()
{
    return PvpMatchSession::DungeonIdx();
}

// Unlike a dungeon, idle falls back to its own `_idleScenePrefabKey` rather than to the general
// battle scene.
std::string SceneInitializer_Game::GetIdleScenePrefabKey() const
{
    const SpecRow<DungeonData> row = GetIdleDungeonData();
    return row && !row->ScenePrefabKey.empty() ? row->ScenePrefabKey : _idleScenePrefabKey;
}

// The key is stored only after the template has really been placed, so `OnDestroy` releases
// nothing when the load failed or this component was destroyed meanwhile. Without a prefab service
// the start goes on with no template, and the lookups in `RegisterService` find just what the
// scene already holds.
Engine::Task<> SceneInitializer_Game::GenerateScenePrefab()
{
    if (!_prefabService)
        co_return;
    const std::string key = ScenePrefabKey();
    if (co_await PlaceSceneTemplate(_prefabService, key, { "start_failure_part_battle" }))
        _loadedScenePrefabKey = key;
}

// Wiring only: nothing here waits, as the locator's scope closes when this returns, and anything
// that has to load belongs in `InitializeService`. Parts that the scene template must bring stay
// null when it lacks them, and their later uses test for that. Some services are instead added to
// this node when the scene has none, and others are plain objects made here.
void SceneInitializer_Game::RegisterService()
{
    // The base `Initialize` creates the locator before it calls this method, so there is one to
    // dereference.
    SceneServiceLocator& locator = *GetService();

    _quantumSessionService = FindInScenes<QuantumSessionService>();
    if (_quantumSessionService) {
        locator.Register<IQuantumSessionService>(_quantumSessionService);
        // Subscribed long before the session starts, because a failure can be reported while the
        // start is still awaited; `StartSessionByMatchType` then reads the flag that the handler
        // sets. Both subscriptions are taken back in `OnDestroy`.
        _quantumSessionService->OnSessionFailed().Subscribe(this, &SceneInitializer_Game::HandleSessionFailed);
        _quantumSessionService->OnSessionStarted().Subscribe(this, &SceneInitializer_Game::HandleSessionStarted);
    }

    {
        const Engine::Ref<UserDataManager> data = UserData();
        // The entry fee and the speed ticket follow one pattern: the objects are made here and
        // confirmed later, by `HandleSessionStarted` in a bot match and through
        // `BeginSimulationProgressWatch` in an online one. A match that does not get that far
        // confirms neither.
        _entryFeeConfirmer = Engine::New<MatchEntryFeeConfirmer>(
            data ? data->UserPendingEntryFeeModel() : Engine::Ref<UserPendingEntryFeeModel>());
        _speedTicketBinder
            = Engine::New<SpeedTicketMatchBinder>(data ? data->UserInfoModel() : Engine::Ref<UserInfoModel>(),
                GlobalServiceLocator::Instance().Get<IMembershipService>());
    }

    _gameFlowService = FindInScenes<InGameFlowManager>();
    if (_gameFlowService)
        locator.Register<IGameFlowService>(_gameFlowService);
    _dpmService = FindInScenes<DpmManager>();
    if (_dpmService)
        locator.Register<IDpmService>(_dpmService);

    _mapController = FindInScenes<MapController>();
    if (_mapController)
        locator.Register<IMapService>(_mapController);
    _worldUIService = FindInScenes<WorldUIManager>();
    if (_worldUIService)
        locator.Register<IWorldUIService>(Engine::Ref<IWorldUIService>(_worldUIService.Get()));

    // The three factories share the prefab and pool services that `Initialize` fetched. They are
    // only built here and reach their managers in `InitializeBattleServices`.
    _enemyFactory = std::make_shared<EnemyFactory>(_prefabService, _poolService);
    _enemyManager = FindInScenes<EnemyManager>();
    if (_enemyManager)
        locator.Register<IEnemyService>(_enemyManager);

    // These four are added without looking in the scene first, so a scene template should not
    // bring its own copies. Only the ping monitor is registered for others to fetch.
    locator.Register<IPingStatsService>(GetNode().AddComponent<PingMonitor>());
    GetNode().AddComponent<MatchLifecycleHandler>();
    GetNode().AddComponent<ReconnectController>();
    GetNode().AddComponent<DesyncDetector>();

    _captainFactory = std::make_shared<CaptainFactory>(_prefabService, _poolService);
    _captainManager = FindInScenes<CaptainManager>();
    if (_captainManager)
        locator.Register<ICaptainService>(_captainManager);

    _heroFactory = std::make_shared<HeroFactory>(_prefabService, _poolService);
    _heroManager = FindInScenes<HeroManager>();
    if (_heroManager)
        locator.Register<IHeroService>(_heroManager);

    _buffService = Engine::New<BuffManager>();
    locator.Register<IBuffService>(static_cast<IBuffService*>(_buffService.Get()));

    const Engine::Ref<UserDataManager> userData = UserData();
    // Has to exist before `RegisterHeroSkillCostService` is called below, as both kinds of skill
    // cost service take a reference to it.
    _resourceSpendService
        = Engine::New<ResourceSpendService>(userData ? userData->UserInGameModel() : Engine::Ref<UserInGameModel>());
    _resourceSpendService->Initialize();
    locator.Register<IResourceSpendService>(static_cast<IResourceSpendService*>(_resourceSpendService.Get()));
    if (!FindInScenes<SpellQuantumCallbacks>())
        GetNode().AddComponent<SpellQuantumCallbacks>();
    {
        const auto tables = GlobalServiceLocator::Instance().Get<ISpecDataService>();
        const Engine::Ref<EventHub> events = EventHub::Instance();
        _bountyService = Engine::New<BountyService>(tables ? tables->GetSpecData<SpecData_Bounty>() : nullptr,
            tables ? tables->GetSpecData<SpecData_PvPBounty>() : nullptr,
            tables ? tables->GetSpecData<SpecData_InGameCurrencyDef>() : nullptr,
            events ? events->GetEvent<BountyEventChannel>() : nullptr,
            events ? events->GetEvent<ToastEventChannel>() : nullptr,
            GlobalServiceLocator::Instance().Get<IRewardService>(),
            GlobalServiceLocator::Instance().Get<ISoundService>());
        locator.Register<IBountyService>(static_cast<IBountyService*>(_bountyService.Get()));
    }
    RegisterHeroSkillCostService(locator, userData ? userData->UserInGameModel() : Engine::Ref<UserInGameModel>());
    _missionManager = FindInScenes<InGameMissionManager>();
    if (!_missionManager)
        _missionManager = GetNode().AddComponent<InGameMissionManager>();
    locator.Register<IInGameMissionService>(static_cast<IInGameMissionService*>(_missionManager.Get()));
    // Goes before `RegisterBotReplay`, whose replay guide takes the battle clock that is created
    // here.
    RegisterBattleLog(locator);
    RegisterBotReplay(locator);

    // An instance that the scene template brings wins; otherwise one is added to this node. Either
    // way the member is set and the locator has an entry, so the services registered in this way
    // do not depend on how the scene was built.
    _frameBatchService = FindInScenes<FrameBatchService>();
    if (!_frameBatchService)
        _frameBatchService = GetNode().AddComponent<FrameBatchService>();
    locator.Register<FrameBatchService>(_frameBatchService);

    _projectileSyncService = FindInScenes<ProjectileSyncService>();
    if (!_projectileSyncService)
        _projectileSyncService = GetNode().AddComponent<ProjectileSyncService>();
    locator.Register<ProjectileSyncService>(_projectileSyncService);
    // Hits go out in the batch with their attacker's slot; a direct command would credit the local player with
    // every hit this client reports, the bot partner's among them.
    _enemyDamageBatchService = FindInScenes<EnemyDamageBatchService>();
    if (!_enemyDamageBatchService)
        _enemyDamageBatchService = GetNode().AddComponent<EnemyDamageBatchService>();
    locator.Register<EnemyDamageBatchService>(_enemyDamageBatchService);
    _slowService = Engine::New<GlobalSlowService>();
    locator.Register<GlobalSlowService>(_slowService);
    _defenseReductionService = Engine::New<GlobalDefenseReductionService>();
    locator.Register<GlobalDefenseReductionService>(_defenseReductionService);

    RegisterHapticService(locator);
    _waveCallbacks = FindInScenes<WaveQuantumCallbacks>();
    _enemyCallbacks = FindInScenes<EnemyQuantumCallbacks>();
    _gameSessionLifecycle = FindInScenes<GameSessionLifecycle>();
    // A duel has a director too, since it is played on a dungeon row of its own, the one
    // `PvpMatchSession::DungeonIdx` names. In the other modes the member stays null, and the later
    // calls to it are skipped.
    if (DungeonMatchSession::IsActive() || PvpMatchSession::IsActive())
        _dungeonDirector = FindInScenes<DungeonDirector>();
}

// The clock comes first because the recorder is constructed with it; `RegisterBotReplay` uses the
// same clock afterwards, so recorded and replayed commands share one time base.
void SceneInitializer_Game::RegisterBattleLog(SceneServiceLocator& locator)
{
    const Engine::Ref<UserDataManager> userData = UserData();
    const auto tables = GlobalServiceLocator::Instance().Get<ISpecDataService>();
    _battleGameClock = Engine::New<BattleGameClock>();
    locator.Register<IBattleGameClock>(static_cast<IBattleGameClock*>(_battleGameClock.Get()));
    _commandRecorder
        = Engine::New<BattleCommandRecorder>(userData ? userData->UserInGameModel() : Engine::Ref<UserInGameModel>(),
            Engine::Ref<IBattleGameClock>(_battleGameClock));
    locator.Register<IBattleCommandRecorder>(static_cast<IBattleCommandRecorder*>(_commandRecorder.Get()));
    _additionalMissionTracker
        = Engine::New<AdditionalMissionTracker>(tables ? tables->GetSpecData<SpecData_HeroDef>() : nullptr);
    locator.Register<IAdditionalMissionTracker>(
        static_cast<IAdditionalMissionTracker*>(_additionalMissionTracker.Get()));
}

// Registers one of two implementations under the same interface, so code that fetches
// `IHeroSkillCostService` need not know the mode. Idle pays from its wallet and the other modes
// from the in-game model. Just one of the two members is set, which is why `OnDestroy` tests them
// separately.
void SceneInitializer_Game::RegisterHeroSkillCostService(
    SceneServiceLocator& locator, const Engine::Ref<UserInGameModel>& inGameModel)
{
    const auto tables = GlobalServiceLocator::Instance().Get<ISpecDataService>();
    if (IdleMatchSession::IsActive()) {
        const Engine::Ref<EventHub> hub = EventHub::Instance();
        _idleHeroSkillCostService = Engine::New<IdleHeroSkillCostService>(
            GlobalServiceLocator::Instance().Get<IIdleWallet>(),
            Engine::Ref<ResourceSpendService>(_resourceSpendService),
            hub ? hub->GetEvent<ToastEventChannel>() : nullptr, GlobalServiceLocator::Instance().Get<ITextureService>(),
            tables ? tables->GetSpecData<SpecData_CurrencyDef>() : nullptr);
        locator.Register<IHeroSkillCostService>(static_cast<IHeroSkillCostService*>(_idleHeroSkillCostService.Get()));
        return;
    }
    _heroSkillCostService
        = Engine::New<InGameHeroSkillCostService>(inGameModel, Engine::Ref<ResourceSpendService>(_resourceSpendService),
            GlobalServiceLocator::Instance().Get<ITextureService>(),
            tables ? tables->GetSpecData<SpecData_InGameCurrencyDef>() : nullptr);
    locator.Register<IHeroSkillCostService>(static_cast<IHeroSkillCostService*>(_heroSkillCostService.Get()));
}

// No member keeps the service: the component lives on its node, and users reach it through the
// locator.
void SceneInitializer_Game::RegisterHapticService(SceneServiceLocator& locator)
{
    Engine::Ref<HapticService> haptics = FindInScenes<HapticService>();
    if (!haptics)
        haptics = GetNode().AddComponent<HapticService>();
    locator.Register<IHapticService>(Engine::Ref<IHapticService>(haptics.Get()));
}

void SceneInitializer_Game::RegisterBotReplay(SceneServiceLocator& locator)
{
    // Every PvP client learns whom each bot lane replays; a co-op bot match plays the script its matching fetched.
    _pvpBotOwnerStore = Engine::New<PvpBotOwnerStore>(Engine::New<PvpBotOwnerFetcher>(Engine::New<PvpBotScriptApi>()));
    locator.Register<PvpBotOwnerStore>(_pvpBotOwnerStore);
    // A rejoining client keeps the lanes it assigned and the replays it began.
    if (!PhotonMatchSession::IsRejoinSession())
        PvpBotReplaySession::Clear();
    // Only a bot match that is no duel gets past this point. A duel keeps the owner store but has
    // no `IBotReplayGuide` registered, so code that fetches the guide must allow for its absence.
    if (!BotMatchSession::IsActive() || PvpMatchSession::IsActive())
        return;
    _botReplayGuide = Engine::New<BotReplayGuideService>(Engine::Ref<IBattleGameClock>(_battleGameClock));
    locator.Register<IBotReplayGuide>(static_cast<IBotReplayGuide*>(_botReplayGuide.Get()));
    // Without a script the guide is still registered; it just has no replay started.
    if (const auto& script = BotMatchSession::ReplayScriptData())
        _botReplayGuide->StartReplay(*script);
}

// Loads the asset on first use and shares it between the remote stat registrar and the presence
// tracker. A failed read is logged and leaves the member null, so the caller gets null and the
// next call tries the file again.
std::shared_ptr<const BotProfileResolver> SceneInitializer_Game::BotProfileResolverAsset()
{
    if (_botProfileResolver)
        return _botProfileResolver;
    try {
        _botProfileResolver
            = std::make_shared<BotProfileResolver>(BotProfileResolver::LoadAsset(ServiceInitializer::ContentRoot()));
    } catch (const std::exception& error) {
        RLog::LogError(fmt::format("[Game] The bot profile resolver could not be read: {}", error.what()), LogTag);
    }
    return _botProfileResolver;
}

// Called after the online session has started successfully, in co-op and in a duel. The tracker
// receives the members as they are at that moment, so the map controller and the bot profile
// resolver may be null.
void SceneInitializer_Game::StartPresenceTracking(const Engine::Ref<Relay::RelayClient>& client)
{
    Engine::Ref<MatchPresenceTracker> tracker = FindInScenes<MatchPresenceTracker>();
    if (!tracker)
        tracker = GetNode().AddComponent<MatchPresenceTracker>();
    tracker->Initialize(_quantumSessionService, client, _mapController, _pvpBotOwnerStore, BotProfileResolverAsset());
}

// Duels only. It follows `StartPresenceTracking` in the start sequence and relies on the session
// having started.
void SceneInitializer_Game::StartPvpBotFill()
{
    Engine::Ref<PvpBotFillWatcher> watcher = FindInScenes<PvpBotFillWatcher>();
    if (!watcher)
        watcher = GetNode().AddComponent<PvpBotFillWatcher>();
    watcher->Begin();
}

// The order carries dependencies: the entry context fixes the difficulty that the map is chosen
// by, the loaded map is handed to the session, and the managers must be ready before the
// simulation produces anything for them. A rejoin takes its context from the backup, while a new
// match writes that backup.
Engine::Task<> SceneInitializer_Game::InitializeService()
{
    const bool rejoin = PhotonMatchSession::IsRejoinSession();
    // Static state. If it were left set by an earlier match, `WaitForLocalSlotResolved` would take
    // the view as initialised too early.
    ViewPositionHelper::Reset();
    if (!rejoin)
        PvpBotReplaySession::Clear();
    if (_mapController)
        co_await _mapController->Initialize(_prefabService);

    const Engine::Ref<UserDataManager> userData = UserData();
    const Engine::Ref<UserInGameModel> inGame = userData ? userData->UserInGameModel() : Engine::Ref<UserInGameModel>();
    // Before `LoadMatchMap`, which reads the difficulty from this model. After an app restart the
    // model would otherwise hold none, and the match would come back on the default map.
    if (rejoin && inGame)
        inGame->RestoreMatchEntryContextFromBackup();
    // Things that may happen just once per match: the record, the backup for a later rejoin and
    // the reservation of a speed ticket. A rejoin must not repeat them; in particular it must not
    // overwrite the backup it was just restored from.
    if (!rejoin) {
        RecentMatchRecord::Record(MatchSessionType::Current(), inGame ? inGame->Difficulty() : EDifficultyLevel::None,
            DungeonMatchSession::DungeonIdx());
        if (inGame)
            inGame->BackupMatchEntryContext();
        if (_speedTicketBinder)
            _speedTicketBinder->ReserveIfEligible();
    }
    _progressRecorder = GetNode().AddComponent<MatchProgressSnapshotRecorder>();
    _progressRecorder->Initialize(userData);
    // Given before the session starts, because in a bot match `HandleSessionStarted` confirms the
    // fee as soon as the session reports its start.
    if (_entryFeeConfirmer)
        _entryFeeConfirmer->SetProgressRecorder(_progressRecorder);

    co_await LoadMatchMap();
    co_await InitializeBattleServices();
    co_await StartSessionByMatchType(PhotonMatchSession::Client());
    // Needs the started session: the enemy kinds, skills and heroes to prepare are read from a
    // simulation frame. Since it is awaited, the scene is announced as complete only after the
    // preloading.
    co_await PreloadMatchSpritesAsync();
}

// Works in three steps: it collects from the frame what this match can show, has the text of
// hidden boards, popups and notices laid out, and then loads the sprites of enemies, heroes,
// spells and screens. It prepares things and decides nothing, so leaving it early costs smoothness
// and not correctness. Parts that the scene lacks are skipped one by one.
Engine::Task<> SceneInitializer_Game::PreloadMatchSpritesAsync()
{
    const Lockstep::Frame* frame = QuantumViewFrame::VerifiedOrPredicted();
    // With no frame, as after a failed start, or with a config of another type, the whole preload
    // is skipped.
    const auto* config = frame ? dynamic_cast<const RuntimeConfig*>(&frame->Config()) : nullptr;
    if (!config)
        co_return;
    // What the frame tells is taken before the first wait: the session runs on meanwhile.
    std::vector<int32_t> kinds, skills;
    EnemyManager::AddStageKinds(*config, kinds);
    EnemyManager::AddStageSkills(*config, skills);
    if (_bountyService)
        _bountyService->AddEnemyKinds(*config, kinds);
    // An online partner may join after the loading: until then, any hero may be its. A bot match's bot joins the
    // frame only with its first tick and is not counted here: listing every hero for it would keep every hero's
    // sprites resident for the rest of the run, some 17 MiB that a player's own matches never need. The heroes its
    // profile and persona make it want are readied instead (their notices' titles, and their sprites and those of
    // their forms, which its summons would make resident in the match anyway).
    const int32_t slotCount = config->IsPvpMode            ? PVP_MAX_VALID_PLAYER_REF
        : MatchSessionType::Current() == EMatchType::Multi ? COOP_MAX_VALID_PLAYER_REF
                                                           : 0;
    // `slotCount` is the number of seats that players may still take: the duel limit in a duel,
    // the co-op limit in an online co-op match and 0 otherwise, so a solo match leaves no seat
    // open.
    std::vector<HeroManager::MatchHero> heroes;
    if (_heroManager)
        _heroManager->AddMatchHeroes(*frame, slotCount, heroes);
    std::vector<int32_t> botHeroes;
    // Set only when `StartSessionByMatchType` took its bot branch; in the other modes, and when
    // the profile could not be read, `botHeroes` stays empty.
    if (_localBotProfile && _heroManager) {
        const auto tables = GlobalServiceLocator::Instance().Get<ISpecDataService>();
        // Heroes already listed for the players are left out. With 3 and 7 in `heroes` and 7 and 9
        // wanted by the bot, `botHeroes` becomes 9 alone.
        for (const int hero : BotBrainController::WantedHeroes(*_localBotProfile, BotMatchSession::ActiveProfileData(),
                 tables ? tables->Manager() : nullptr, _heroManager->GetStatCalculator(), LocalBotSlot))
            if (std::ranges::none_of(
                    heroes, [hero](const HeroManager::MatchHero& listed) { return listed.heroIdx == hero; }))
                botHeroes.push_back(hero);
    }

    // What the board shows only when tapped, its menus' titles and texts and a spell slot's merge and sell marks, is
    // laid out and stroked now in the boxes it will show in: a label's first picture is drawn in the frame that shows
    // it, its glyphs' outlines most of that. Warmed first, these layouts are the first the text engine lets go of.
    const auto warmHidden = [](const Engine::Component* board) {
        // Accepts null, so the result of a failed lookup can be passed straight in. Labels that
        // are active are skipped, as they are drawn in the ordinary way.
        if (board)
            for (const Engine::Ref<Engine::UI::Label>& label : board->GetComponentsInChildren<Engine::UI::Label>(true))
                if (!label->GetNode().IsActiveInHierarchy())
                    label->WarmUnshown();
    };
    // The upgrade menu's slots take their costs as it opens: they take them now, after each level and cost from the
    // current ones up has been warmed, in both of a cost's colours, as an upgrade and the coin change them.
    if (const Engine::Ref<UI_MenuUpgradeController> upgrades = FindInScenes<UI_MenuUpgradeController>())
        upgrades->WarmLevels();
    // The bounty menu builds its slots as it first opens: built now, they are warmed with the rest.
    if (const Engine::Ref<UI_MenuBountyController> bounties = FindInScenes<UI_MenuBountyController>())
        co_await bounties->Initialize();
    // The duel's variant of the menu. A scene normally has one of the two, and a lookup that finds
    // none passes over it.
    if (const Engine::Ref<UI_MenuBountyPvPController> bounties = FindInScenes<UI_MenuBountyPvPController>())
        co_await bounties->Initialize();
    // Has to follow the bounty menus' `Initialize`, since labels of slots that are not built yet
    // would not be found.
    warmHidden(FindInScenes<UI_MenuBoardController>().Get());
    warmHidden(FindInScenes<UI_SpellBoardController>().Get());
    // The upgrade menu's chance row is filled in as the board starts, after the loading: filled now, with the grade
    // names and the chances of the summon level the match starts at, it is warmed as its first open shows it, and
    // with the chances of the levels above, which an upgrade of the summon level shows while it is open.
    if (const Engine::Ref<UI_InGameChanceHeaderController> chances = FindInScenes<UI_InGameChanceHeaderController>()) {
        chances->Initialize();
        warmHidden(chances.Get());
        chances->WarmHigherLevels();
    }

    // The spell info's first open takes a copy made now, its fonts loaded and every spell's texts stroked. Warmed
    // before the notices, its layouts are the first the text engine lets go of, should the warmed grow too many.
    if (const Engine::Ref<PopupManager> popups = FindInScenes<PopupManager>())
        if (const Engine::Ref<UI_SpellBoardController> board = FindInScenes<UI_SpellBoardController>())
            co_await popups->WarmTextsAsync(EPopupType::Popup_InGameInfo_Spell, board->SpellInfoSetups());

    // A text loads a font at the size it settles on the first time on each of the text engine's threads, and the
    // picture of a notice, set up while hidden and shown at once, is drawn on the main thread, its outline's strokes
    // most of the work: the damage numbers', the summon notices', the battle's start, wave, speed and bounty notices'
    // and the refusals of its controls (too little currency, a full board, an upgrade at its top, a bounty cooling
    // down, a sacrifice without its spell) are laid out and stroked now, not in the battle.
    if (const Engine::Ref<WorldUIManager> worldUI = _worldUIService)
        for (const Engine::TemplateRef<>& look : EnemyDamageFloatingPresenter::MatchLooks())
            worldUI->WarmFloatingUI(look);
    if (const Engine::Ref<ToastManager> toasts = FindInScenes<ToastManager>()) {
        // Turns message keys into setups that fill a toast with its own toast key and the given
        // message. Each setup captures the pointer and not the text, so the keys passed in must be
        // literals or constants that outlive the warm-up.
        const auto messages = [](std::initializer_list<const char*> keys) {
            std::vector<std::function<void(ToastBase&)>> setups;
            for (const char* key : keys)
                setups.push_back([key](ToastBase& toast) { toast.Initialize(toast.ToastKey(), key); });
            return setups;
        };
        if (const Engine::Ref<HeroQuantumCallbacks> summons = FindInScenes<HeroQuantumCallbacks>()) {
            // Reads `heroes` before the bot heroes' forms are added and the list is moved away
            // further down. The bot's own heroes get their titles warmed and no full summon
            // notice.
            co_await toasts->WarmTextsAsync(EToastType::Toast_HeroSummon, summons->SummonToastSetups(heroes));
            co_await toasts->WarmTextsAsync(EToastType::Toast_HeroSummon, summons->SummonTitleSetups(botHeroes));
        }
        if (const Engine::Ref<SpellQuantumCallbacks> spells = FindInScenes<SpellQuantumCallbacks>()) {
            co_await toasts->WarmTextsAsync(
                EToastType::Toast_SpellSummon_Legendary, spells->SummonToastSetups(ESpellGrade::Legendary));
            co_await toasts->WarmTextsAsync(
                EToastType::Toast_SpellSummon_Mythic, spells->SummonToastSetups(ESpellGrade::Mythic));
        }
        co_await toasts->WarmTextsAsync(EToastType::Toast_GameStart, messages({ "" }));
        // The wave banner's font at its size, whichever wave it names.
        co_await toasts->WarmTextsAsync(EToastType::Toast_WaveStart, { [](ToastBase& toast) {
            toast.Initialize(toast.ToastKey(), WaveQuantumCallbacks::WaveStartToastKey);
            if (auto* banner = dynamic_cast<UI_WaveStartToastController*>(&toast))
                banner->SetWave(1);
        } });
        co_await toasts->WarmTextsAsync(EToastType::Toast_Default02,
            messages({ UI_InGameSpeedButtonController::SpeedBoostToastKey,
                UI_InGameSpeedButtonController::SpeedNormalToastKey, BountyService::SpawnedToastKey }));
        co_await toasts->WarmTextsAsync(EToastType::Toast_BossClear, messages({ BountyService::KilledToastKey }));
        co_await toasts->WarmTextsAsync(EToastType::Toast_Negative_NoneTouch,
            messages({ BountyService::TimedOutToastKey, MapCellUnlockController::NotEnoughToastKey,
                UI_InGameSpellSummonController::BoardFullToastKey, UI_MenuUpgradeController::MaxLevelToastKey,
                BountyCooldownHandler::CoolingToastKey, SpellSacrificeSkill::NoMaterialToastKey }));
    }

    // Both lists are given away here, so code that needs them has to go above this line.
    if (const Engine::Ref<EnemyManager> enemies = _enemyManager)
        co_await enemies->PreloadSpritesAsync(std::move(kinds), std::move(skills));
    if (const Engine::Ref<HeroManager> heroManager = _heroManager) {
        // A bot's hero takes its other forms in the match as the player's do, by its skills' own choice or the
        // bot's use of them.
        for (const int32_t hero : botHeroes)
            heroManager->AddHeroForms(hero, LocalBotSlot, heroes);
        // The last use of `heroes`, which by now also holds the bot heroes' forms. Both the toast
        // setups and `AddHeroForms` must come before this move.
        co_await heroManager->PreloadSpritesAsync(std::move(heroes));
    }
    co_await CaptainManager::PreloadSpellSpritesAsync();

    // The battle's own screens: what their parts show later (a life's shield, a slot's focus, the fast-speed mark),
    // the templates they make (a life, a speech bubble), and every emote that a player may send.
    const Engine::Owned<PrefabSpritePreloader> screens = Engine::New<PrefabSpritePreloader>(_prefabService);
    screens->AddPrefab(_loadedScenePrefabKey);
    // The bounty menu's slots show pictures of the match's difficulty.
    const Engine::Ref<UserDataManager> userData = UserData();
    // Applies to a scene that has `UI_MenuBountyController`; the duel's controller adds no sprites
    // here. The difficulty comes from the in-game model, hence the test for it.
    if (FindInScenes<UI_MenuBountyController>() && userData && userData->UserInGameModel())
        for (std::string& sprite : UI_MenuBountyController::SlotSpriteKeys(userData->UserInGameModel()->Difficulty()))
            screens->AddSprite(std::move(sprite));
    if (const auto emotes = BattleTable<SpecData_Emoticon>())
        for (const EmoticonData& emote : emotes->datas) {
            screens->AddPrefab(emote.Prefab);
            screens->AddSprite(emote.Sprite);
        }
    co_await screens->PreloadAsync();
}

// Initialises the managers one after another before the session starts, so that they are ready
// when the simulation's first events arrive. Enemies, captains and heroes receive their factories
// here. A part that the scene lacks is passed over without an error, and an exception from one of
// them stops those that follow.
Engine::Task<> SceneInitializer_Game::InitializeBattleServices()
{
    if (_enemyManager)
        co_await _enemyManager->Initialize(_enemyFactory, _gameFlowService);
    if (_captainManager)
        co_await _captainManager->Initialize(_captainFactory);
    if (_heroManager)
        co_await _heroManager->Initialize(_heroFactory);
    if (_worldUIService)
        co_await _worldUIService->Initialize();
    if (_gameFlowService)
        co_await _gameFlowService->Initialize();
    if (_dpmService)
        co_await _dpmService->Initialize();
    if (_missionManager) {
        // Goes before the mission manager, so that the notices are in place for whatever the
        // manager raises while it initialises.
        if (const auto notices = FindInScenes<UI_MissionNoticeSpawner>())
            notices->Initialize();
        co_await _missionManager->Initialize();
    }
}

// Idle has no index chosen by the player, so its row is found by type. The scene key, the map and
// the music of an idle match all come from this row, and each user has its own fallback for a
// missing one.
SpecRow<DungeonData> SceneInitializer_Game::GetIdleDungeonData()
{
    const auto dungeons = BattleTable<SpecData_Dungeon>();
    return dungeons ? dungeons->GetDungeonByType(EDungeonType::Idle) : SpecRow<DungeonData>();
}

// The caller must have checked `_mapController`. The board is taken by value so that it survives
// the waits even if the season model changes meanwhile. A map named by the idle row gets the
// season's theme, while the fallback, the Normal difficulty's map, is left as it is. The captain's
// cell comes last in both cases, because it is looked up among the loaded map's cells.
Engine::Task<> SceneInitializer_Game::LoadIdleMap(IdleBoardData board)
{
    const SpecRow<DungeonData> idle = GetIdleDungeonData();
    if (idle && !idle->MapKey.empty()) {
        co_await _mapController->LoadMapByKey(idle->MapKey);
        ApplyIdleMapTheme();
    } else
        co_await _mapController->LoadMap(static_cast<int32_t>(EDifficultyLevel::Normal));
    ApplyIdleCaptainStartCell(*_mapController, board);
}

// Follows the chain from map to theme switcher and asks the season service for its tower. When a
// link is missing, the map simply keeps the look it was loaded with.
void SceneInitializer_Game::ApplyIdleMapTheme()
{
    const Engine::Ref<SimulationMapData> map
        = _mapController ? _mapController->CurrentMapData() : Engine::Ref<SimulationMapData>();
    const Engine::Ref<IdleMapThemeSwitcher> themes
        = map ? map->GetNode().GetComponent<IdleMapThemeSwitcher>() : Engine::Ref<IdleMapThemeSwitcher>();
    const auto seasons = GlobalServiceLocator::Instance().Get<IIdleSeasonService>();
    if (themes && seasons)
        themes->Apply(ElementalSeasonSpell::FromServerKey(seasons->Tower()));
}

// True when the saved cell was taken over. A negative index means that none was saved and is
// passed over silently; an index that fits no usable cell is logged. In both cases the map's own
// spawn cell remains in force.
bool SceneInitializer_Game::ApplyIdleCaptainStartCell(IMapService& map, const IdleBoardData& board)
{
    const int index = board.CaptainCellIndex();
    if (index < 0)
        return false;
    const std::vector<Engine::Ref<MapCell>> cells = map.GetCellsForArea(0);
    // The limit of 63 belongs to the unlock mask, whose 64 bits stand for cells 0 to 63; a larger
    // shift would be undefined. Index 70 therefore gives a null cell, which ends the test below
    // before the shift.
    const Engine::Ref<MapCell> cell = index <= 63 && size_t(index) < cells.size() ? cells[size_t(index)] : nullptr;
    // The map may still show a cell as locked that the board had unlocked, so the saved mask can
    // overrule it. For index 5 and a mask of 0x20, the shift gives 1 and the cell is accepted;
    // with a mask of 0x10 it gives 0 and a locked cell is refused.
    if (!cell || (cell->IsLocked() && ((uint64_t(board.UnlockMask()) >> index) & 1u) == 0)) {
        RLog::LogError(fmt::format("[보드복원] 지휘관 저장 칸 무효 - cell={0} (스폰 칸에서 시작)", index), "IdleBoard");
        return false;
    }
    map.OverrideCaptainSpawnCell(0, cell);
    return true;
}

// Dungeon, duel and idle name their maps by key, while the remaining modes, the tutorial included,
// choose by difficulty. It has to finish before the session starts, since
// `StartSessionByMatchType` hands the current map data to the simulation.
Engine::Task<> SceneInitializer_Game::LoadMatchMap()
{
    if (!_mapController)
        co_return;
    // `None` stands for no difficulty chosen and is mapped to Normal, as is the case when there is
    // no user data. Other values pass through as their number.
    const auto withDefault = [](EDifficultyLevel difficulty) {
        return static_cast<int32_t>(difficulty == EDifficultyLevel::None ? EDifficultyLevel::Normal : difficulty);
    };
    if (DungeonMatchSession::IsActive()) {
        co_await _mapController->LoadMapByKey(GetDungeonMapKey(DungeonMatchSession::DungeonIdx()));
    } else if (PvpMatchSession::IsActive()) {
        co_await _mapController->LoadMapByKey(GetPvpMapKey());
    } else if (IdleMatchSession::IsActive()) {
        const Engine::Ref<UserDataManager> userData = UserData();
        const auto season = userData ? userData->UserIdleSeasonModel() : Engine::Ref<UserIdleSeasonModel>();
        co_await LoadIdleMap(season ? season->Board() : IdleBoardData());
    } else {
        const Engine::Ref<UserDataManager> userData = UserData();
        const Engine::Ref<UserInGameModel> inGame
            = userData ? userData->UserInGameModel() : Engine::Ref<UserInGameModel>();
        co_await _mapController->LoadMap(withDefault(inGame ? inGame->Difficulty() : EDifficultyLevel::None));
    }
}

// Tests the modes in a fixed order, so the first active one decides; online co-op is what remains
// when no other mode is active. The client is passed by value to stay valid across the waits. The
// bot and online branches leave early when `HandleSessionFailed` reported a failure during the
// start, because that handler has already arranged what happens next; the other paths go on to
// `EnterMatch`.
Engine::Task<> SceneInitializer_Game::StartSessionByMatchType(Engine::Ref<Relay::RelayClient> client)
{
    if (!_quantumSessionService)
        co_return;
    const Engine::Ref<WaveQuantumCallbacks> waves = _waveCallbacks;
    // Captures the wave callbacks rather than this component, and does nothing when the scene has
    // none. Sessions then start with the config as the session service prepared it.
    const RuntimeConfigBuilder build = [waves](RuntimeConfig& config) {
        if (waves)
            waves->BuildWaveConfig(config);
    };
    const Engine::Ref<SimulationMapData> mapData
        = _mapController ? _mapController->CurrentMapData() : Engine::Ref<SimulationMapData>();

    if (DungeonMatchSession::IsActive()) {
        co_await StartDungeonSession(build, mapData);
    } else if (TutorialMatchSession::IsActive()) {
        co_await _quantumSessionService->StartLocalTutorialSession(build, mapData);
        _quantumSessionService->SetUseScaledTime(true);
    } else if (BalanceTestMatchSession::IsActive) {
        co_await _quantumSessionService->StartLocalBalanceTestSession(
            [waves](RuntimeConfig& config) {
                if (waves)
                    waves->BuildWaveConfig(config);
                // Written after `BuildWaveConfig`, so that it holds whatever that call has set.
                config.IsPentagramActive = false;
            },
            mapData);
    } else if (IdleMatchSession::IsActive()) {
        const SpecRow<DungeonData> idle = GetIdleDungeonData();
        // A `BgmType` of 0 leaves the wave music as it is. Set before the session starts, so that
        // the first wave already plays the right track.
        if (idle && idle->BgmType != 0 && _waveCallbacks) {
            const auto music = static_cast<ESoundType>(idle->BgmType);
            _waveCallbacks->SetWaveBgm(music, music, true);
        }
        co_await _quantumSessionService->StartLocalIdleSession(build, mapData);
        _quantumSessionService->SetUseScaledTime(true);
    } else if (BotMatchSession::IsActive()) {
        // Resolved before the start because the session needs its difficulty. The member is read
        // again by the sprite preloading and when the bot's brain is activated.
        _localBotProfile = ResolveLocalBotProfile();
        BotMatchSession::EnsureCosmetics(BattleTable<SpecData_UserProfile>());
        co_await _quantumSessionService->StartLocalBotSession(
            _localBotProfile ? static_cast<int32_t>(_localBotProfile->Difficulty()) : BotDifficultyNormal, build,
            mapData);
        // `HandleSessionFailed` may have set this while the start was awaited. It has asked for
        // the lobby by then, so what is left is to take the overlay away and not enter the match.
        if (_sessionStartFailed) {
            ReconnectFadeOverlay::Hide();
            co_return;
        }
        // Played on this device alone, a bot match keeps to the game's clock as the tutorial and idle do: a popup
        // that stops the game for good (an account suspended, the server's maintenance) stops its waves and its bot
        // with it, where on real time the match ran on beneath it and was lost, its HUD taken down behind the popup.
        _quantumSessionService->SetUseScaledTime(true);
        // Not awaited: it polls until the local player is in the running game, and the loading
        // must not be held up for that.
        SwitchLocalBotSlotToBotModeAsync().Forget();
    } else if (!PvpMatchSession::IsActive()) {
        if (!client) {
            RLog::LogError("[Game] PhotonMatchSession.Client 및 BotMatchSession.IsActive가 모두 비어있습니다.", LogTag);
            co_await EnterMatch(client);
            co_return;
        }
        // Before the session starts, so that the registrar is already there when remote players
        // appear in the simulation. The duel branch keeps the same order.
        InitializeRemoteStatRegistrar();
        co_await _quantumSessionService->StartSession(client, build, mapData);
        if (_sessionStartFailed) {
            ReconnectFadeOverlay::Hide();
            co_return;
        }
        _slotOverflowGuard = Engine::New<MatchSlotOverflowGuard>();
        _slotOverflowGuard->Begin(COOP_MAX_VALID_PLAYER_REF);
        StartPresenceTracking(client);
        // Three ways to wait for a running simulation. A rejoin and an open match are watched at
        // once, each with its own time limit and handler. In a friend match the friend may take
        // long to arrive, which is no stall, so the watch begins only after
        // `FriendOpponentWaitAsync` has seen the opponent.
        if (PhotonMatchSession::IsRejoinSession()) {
            BeginSimulationProgressWatch(float(REJOIN_STALL_TIMEOUT_SECONDS), COOP_MAX_VALID_PLAYER_REF,
                &SceneInitializer_Game::HandleRejoinSimulationStalled);
        } else if (MatchSessionType::IsFriendMatch()) {
            BeginFriendOpponentWait(COOP_MAX_VALID_PLAYER_REF, DestroyToken());
        } else {
            if (const auto watcher = FindInScenes<OpponentJoinFallbackWatcher>())
                watcher->Begin();
            BeginSimulationProgressWatch(float(COOP_NEW_MATCH_STALL_TIMEOUT_SECONDS), COOP_MAX_VALID_PLAYER_REF,
                &SceneInitializer_Game::HandleNewMatchSimulationStalled);
        }
    } else {
        if (!client) {
            RLog::LogError(
                "[PvP] PhotonMatchSession.Client 없음 - PvP 세션 시작 불가(매칭 미완료?). 세션 정리 후 로비 복귀.",
                LogTag);
            // Ends the duel's static state, which would otherwise still mark the next match as a
            // duel.
            PvpMatchSession::Clear();
            RaiseReturnToLobby();
            co_return;
        }
        // In a new duel the watch begins before the director and the session, so its limit covers
        // their start as well. A rejoin begins its watch after the session has started, at the end
        // of this branch.
        if (!PhotonMatchSession::IsRejoinSession())
            BeginSimulationProgressWatch(float(PVP_NEW_MATCH_STALL_TIMEOUT_SECONDS), PVP_MAX_VALID_PLAYER_REF,
                &SceneInitializer_Game::HandleNewMatchSimulationStalled);
        // The director gets its row before the session starts and begins its flow after it, the
        // same order as in `StartDungeonSession`.
        co_await InitializeDungeonDirector(PvpMatchSession::DungeonIdx());
        InitializeRemoteStatRegistrar();
        const Relay::RoomState* room = client->CurrentRoom();
        // The room's name is the same for every client in it, so each computes the same seed
        // without exchanging one. With no current room the name is empty and the seed 0.
        const int32_t seed = HashRoomName(room ? room->Name : std::string());
        co_await _quantumSessionService->StartSession(
            client,
            [waves, seed](RuntimeConfig& config) {
                // The mode and the seed are in the config before `BuildWaveConfig` receives it, so
                // that call can rely on them.
                config.IsPvpMode = true;
                config.PvpBotProfileSeed = seed;
                if (waves)
                    waves->BuildWaveConfig(config);
            },
            mapData);
        if (_sessionStartFailed) {
            ReconnectFadeOverlay::Hide();
            co_return;
        }
        _slotOverflowGuard = Engine::New<MatchSlotOverflowGuard>();
        _slotOverflowGuard->Begin(PVP_MAX_VALID_PLAYER_REF);
        StartPresenceTracking(client);
        StartPvpBotFill();
        if (_dungeonDirector)
            _dungeonDirector->BeginFlow();
        if (PhotonMatchSession::IsRejoinSession())
            BeginSimulationProgressWatch(float(REJOIN_STALL_TIMEOUT_SECONDS), PVP_MAX_VALID_PLAYER_REF,
                &SceneInitializer_Game::HandleRejoinSimulationStalled);
    }
    co_await EnterMatch(client);
}

// Builder and map data come by value because they are used after the first wait. The director and
// the background are set up before the simulation runs, and the flow begins only once the session
// has been started.
Engine::Task<> SceneInitializer_Game::StartDungeonSession(
    RuntimeConfigBuilder build, Engine::Ref<SimulationMapData> mapData)
{
    co_await InitializeDungeonDirector(DungeonMatchSession::DungeonIdx());
    SetupDungeonBackground();
    co_await _quantumSessionService->StartLocalDungeonSession(DungeonMatchSession::DungeonIdx(), build, mapData);
    if (_dungeonDirector)
        _dungeonDirector->BeginFlow();
}

// Shared by dungeons and duels. Director and music are independent of each other: a scene without
// a director still gets its track, and a `BgmType` of 0 leaves the music alone. An index without a
// row changes nothing.
Engine::Task<> SceneInitializer_Game::InitializeDungeonDirector(int32_t dungeonIdx)
{
    const SpecRow<DungeonData> row = DungeonRow(dungeonIdx);
    if (_dungeonDirector && row)
        co_await _dungeonDirector->Initialize(*row);
    if (row && row->BgmType != 0 && _waveCallbacks) {
        const auto music = static_cast<ESoundType>(row->BgmType);
        _waveCallbacks->SetWaveBgm(music, music, false);
    }
}

// Shows the stage the player has reached in this dungeon, or stage 1 when there are no records.
// The highest stage in the table is passed along as the limit. When the table has no row for the
// stage, the background stays as the scene has it.
void SceneInitializer_Game::SetupDungeonBackground()
{
    const Engine::Ref<DungeonBackgroundController> background = FindInScenes<DungeonBackgroundController>();
    const auto retake = BattleTable<SpecData_DungeonWaveSpawnRetake>();
    if (!background || !retake)
        return;
    const int32_t maxStage = retake->GetMaxStage();
    const Engine::Ref<UserDataManager> userData = UserData();
    const auto records = userData ? userData->UserDungeonRecordModel() : Engine::Ref<UserDungeonRecordModel>();
    const int32_t stage = records ? records->GetCurrentStage(DungeonMatchSession::DungeonIdx(), maxStage) : 1;
    if (const SpecRow<DungeonWaveSpawnRetakeData> row = retake->GetSpawnData(stage))
        background->Setup(*row, stage, maxStage);
}

// Common last step of the session start. It announces the gameplay, stores what a later rejoin
// needs and, on a rejoin, either goes straight to the result of a match that ended meanwhile or
// restores the running one. After that it sets up the local player's syncs, resource view and
// start toast. The restore comes before the syncs so that they begin with the restored model.
Engine::Task<> SceneInitializer_Game::EnterMatch(Engine::Ref<Relay::RelayClient> client)
{
    if (_gameSessionLifecycle)
        _gameSessionLifecycle->NotifyGameplayStarted();
    if (PvpMatchSession::IsActive() && _captainManager) {
        _pvpCaptainDeathRestorer = Engine::New<PvpCaptainDeathRestorer>();
        _pvpCaptainDeathRestorer->Initialize(Engine::Ref<ICaptainService>(_captainManager), DestroyToken());
    }
    // Placed ahead of this method's waits, so that a connection lost from here on can already be
    // rejoined. On a rejoin it returns at once and keeps the stored session.
    EnsurePendingSessionForCurrentMatch(client);

    if (PhotonMatchSession::IsRejoinSession()) {
        // Restoring places things by the local slot and the view's orientation, so both should be
        // known first.
        if (!BotMatchSession::IsActive())
            co_await WaitForLocalSlotResolved();
        bool isClear = false;
        EGameEndReason reason = EGameEndReason::None;
        // The match may have been decided while the player was away. The result is then requested
        // directly, and nothing is restored or attached.
        if (IsAlreadyEndedMatch(isClear, reason)) {
            ReconnectFadeOverlay::Hide();
            if (const Engine::Ref<GameResultHandler> result = FindInScenes<GameResultHandler>())
                result->RequestEndMatch(isClear, reason, true);
            co_return;
        }
        RestoreRejoinedMatch();
    }
    const Engine::Ref<UserDataManager> userData = UserData();
    const Engine::Ref<UserInGameModel> inGame = userData ? userData->UserInGameModel() : Engine::Ref<UserInGameModel>();
    _localUpgradeLevelSync = Engine::New<LocalUpgradeLevelSync>();
    _localUpgradeLevelSync->Initialize(inGame);
    _localSpellInventorySync = Engine::New<LocalSpellInventorySync>();
    const Engine::Ref<EventHub> hub = EventHub::Instance();
    _localSpellInventorySync->Initialize(inGame, hub ? hub->GetEvent<PlayerEventChannel>() : nullptr);
    if (SceneServiceLocator* locator = GetService())
        locator->Register<LocalSpellInventorySync>(_localSpellInventorySync);

    // Follows the creation of `_localSpellInventorySync`, which a rejoin uses in
    // `DoAttachPlayerResourceView` to fetch the spells from the simulation.
    AttachPlayerResourceView();
    // Not awaited, because it can wait ten seconds or more for the opponent.
    ShowGameStartToastWhenOpponentReady().Forget();
    // While a friend is awaited the overlay belongs to `FriendOpponentWaitAsync`, which hides it
    // once the opponent is in.
    if (!_friendOpponentWaitActive)
        ReconnectFadeOverlay::Hide();
}

// Polls once per frame until the slot and the view are both ready, for at most five seconds. It
// returns normally on a timeout too, so the caller cannot take either as given. Unscaled time
// keeps the limit working while the game's clock is stopped. If this component is destroyed
// meanwhile, the cancellation passes up to `Initialize`.
Engine::Task<> SceneInitializer_Game::WaitForLocalSlotResolved()
{
    const Engine::CancellationToken token = DestroyToken();
    const double deadline = Engine::Time::UnscaledTime() + SlotResolveTimeoutSeconds;
    while (!(LocalPlayerSlotResolver::IsResolved() && ViewPositionHelper::IsInitialized())) {
        if (Engine::Time::UnscaledTime() >= deadline) {
            // On a timeout the slot is forced from the running game if there is one. The view's
            // orientation has no such fallback here.
            if (!LocalPlayerSlotResolver::IsResolved())
                if (Lockstep::Runner* game = QuantumViewFrame::RunningGame())
                    LocalPlayerSlotResolver::ForceResolveFromGame(*game);
            co_return;
        }
        co_await Engine::NextFrame(token);
    }
}

// Order matters. The model comes first, then the unlocked cells, and only then the units that
// stand on them: heroes restored onto a map with cells still locked could be placed differently on
// different clients. Bounty and wave state follow. Apart from the model, the parts take their
// state from the simulation and not from the backup.
void SceneInitializer_Game::RestoreRejoinedMatch()
{
    if (const Engine::Ref<UserDataManager> userData = UserData())
        if (const auto inGame = userData->UserInGameModel())
            inGame->RestoreMatchProgressFromBackup();
    RestoreUnlockedCells();
    if (_enemyManager)
        _enemyManager->RestoreFromSnapshot();
    if (_captainManager)
        _captainManager->RestoreFromSnapshot();
    if (_heroManager)
        _heroManager->RestoreFromSnapshot();
    if (_bountyService)
        _bountyService->RestoreFromSnapshot();
    if (_waveCallbacks)
        _waveCallbacks->RestoreWaveStateFromSnapshot();
}

void SceneInitializer_Game::RestoreUnlockedCells()
{
    const Engine::Ref<MapCellUnlockController> unlock = FindInScenes<MapCellUnlockController>();
    if (unlock && !unlock->RestoreUnlockedCells())
        RLog::LogError(
            "[재접속] 타일 해금 복원 실패 - 맵/프레임 미준비. 폴백 복원까지 영웅 자동 배치가 클라 간 갈릴 수 "
            "있다(초기화 순서 회귀 의심)",
            "Reconnect");
}

// True once a player other than the local one has data in the frame. While the local slot is
// unresolved the answer is false, since nobody could be told apart. Frame players count from 0 and
// `PlayerNumber` from 1: with a local number of 1, player 0 is skipped and player 1 counts as the
// opponent.
bool SceneInitializer_Game::IsOpponentInSim()
{
    if (!LocalPlayerSlotResolver::IsResolved())
        return false;
    const Lockstep::Frame* frame = QuantumViewFrame::VerifiedOrPredicted();
    if (!frame)
        return false;
    const PlayerNumber self = LocalPlayerSlotResolver::UserPlayerIndex();
    for (int32_t player = 0; player < frame->PlayerCount(); ++player)
        if (player + 1 != self.Value && frame->GetPlayerData(player))
            return true;
    return false;
}

// The flag is set before the wait starts, because `EnterMatch` reads it shortly afterwards to
// decide whether it may hide the overlay.
void SceneInitializer_Game::BeginFriendOpponentWait(int32_t maxValidPlayerRef, Engine::CancellationToken token)
{
    _friendOpponentWaitActive = true;
    FriendOpponentWaitAsync(maxValidPlayerRef, std::move(token)).Forget();
}

// Keeps the overlay up and looks for the opponent every 0.2 seconds of unscaled time, so five
// polls make one second of the limit. When the opponent appears, the overlay goes and the stall
// watch begins with its full time. A cancellation means the scene is going away, and nothing more
// is touched.
Engine::Task<> SceneInitializer_Game::FriendOpponentWaitAsync(
    int32_t maxValidPlayerRef, Engine::CancellationToken token)
{
    ReconnectFadeOverlay::Show();
    float elapsed = 0;
    try {
        while (!IsOpponentInSim()) {
            co_await Engine::DelayUnscaled(FriendPollSeconds, token);
            elapsed += float(FriendPollSeconds);
            if (!(elapsed < float(FRIEND_OPPONENT_WAIT_SECONDS))) {
                // The waiting flag stays set on this path, so `EnterMatch` does not hide the
                // overlay while the return to the lobby is under way.
                AbortFriendMatchNoOpponent("friend_opponent_timeout");
                co_return;
            }
        }
    } catch (const Engine::OperationCanceled&) {
        co_return;
    }
    _friendOpponentWaitActive = false;
    ReconnectFadeOverlay::Hide();
    BeginSimulationProgressWatch(float(COOP_NEW_MATCH_STALL_TIMEOUT_SECONDS), maxValidPlayerRef,
        &SceneInitializer_Game::HandleNewMatchSimulationStalled);
}

// Starts the one stall watch of this battle and ties the entry fee and the speed ticket to it.
// `maxValidPlayerRef` is the mode's seat limit, which the fee confirmer compares the local slot
// with. The callbacks hold a reference and test it, since they may come after this component was
// destroyed.
void SceneInitializer_Game::BeginSimulationProgressWatch(
    float timeoutSeconds, int32_t maxValidPlayerRef, void (SceneInitializer_Game::*onStalled)(int32_t, int32_t))
{
    // The first watch stays: a later call is ignored along with its time limit and handler.
    if (_simulationProgressWatcher)
        return;
    _simulationProgressWatcher = Engine::New<SimulationProgressWatcher>();
    const Engine::CancellationToken token = DestroyToken();
    const Engine::Ref<SceneInitializer_Game> self(this);
    _simulationProgressWatcher->Begin(
        timeoutSeconds,
        [self, onStalled](int32_t initialFrame, int32_t finalFrame) {
            if (self)
                (self.Get()->*onStalled)(initialFrame, finalFrame);
        },
        [self, maxValidPlayerRef, token] {
            if (!self || !self->_entryFeeConfirmer)
                return;
            // The ticket is confirmed inside the fee's own callback, so it never goes ahead of the
            // fee.
            self->_entryFeeConfirmer->ConfirmWhenSlotValid(maxValidPlayerRef, token, [self] {
                if (!self)
                    return;
                if (self->_speedTicketBinder)
                    self->_speedTicketBinder->Confirm();
            });
        },
        token);
}

// Removes the stored network session and the progress backup together, as one without the other
// would offer a rejoin that cannot be completed. The pending result is not touched; handlers that
// must drop it do so themselves.
void SceneInitializer_Game::ClearRejoinableMatch()
{
    if (const Engine::Ref<UserDataManager> userData = UserData()) {
        if (const auto session = userData->UserNetworkSessionModel())
            session->Clear();
        if (const auto inGame = userData->UserInGameModel())
            inGame->ClearMatchProgressBackup();
    }
}

void SceneInitializer_Game::HandleNewMatchSimulationStalled(int32_t initialFrame, int32_t finalFrame)
{
    // `HandleSessionFailed` has already dealt with a start that failed, and a new duel's watch may
    // still be running then. Going on would handle the same failure twice.
    if (_sessionStartFailed)
        return;
    RLog::LogError(
        fmt::format("[Session] 새 매치 시뮬 미진행 - verified frame 미전진 (mode={0} frame {1}→{2}). 세션 정리 "
                    "후 로비 복귀",
            Engine::EnumName(MatchSessionType::Current()).value_or("?"), initialFrame, finalFrame),
        LogTag);
    ClearRejoinableMatch();
    // The match never ran: the snapshot taken at its start (a duel's lane that has not fallen reads fourth) is no
    // progress, and left pending it would keep the entry fee and pay a result for a match nobody played.
    if (const Engine::Ref<UserDataManager> userData = UserData())
        if (const auto pending = userData->UserPendingResultModel())
            pending->Clear();
    RaiseReturnToLobby();
}

// The pending result stays, unlike for a new match that stalled: this match had been running
// before, so its recorded progress still counts.
void SceneInitializer_Game::HandleRejoinSimulationStalled(int32_t, int32_t)
{
    ClearRejoinableMatch();
    // The seat cannot be taken back; the next matching starts under a fresh id.
    PhotonMatchingService::ClearPersistentUserId();
    RaiseReturnToLobby();
}

// Nobody came, so the match leaves no trace: no rejoin, no pending result, and a fresh id for the
// next matching. The overlay is shown again so that it covers the scene until the lobby takes
// over.
void SceneInitializer_Game::AbortFriendMatchNoOpponent(const std::string&)
{
    ClearRejoinableMatch();
    if (const Engine::Ref<UserDataManager> userData = UserData())
        if (const auto pending = userData->UserPendingResultModel())
            pending->Clear();
    PhotonMatchingService::ClearPersistentUserId();
    ReconnectFadeOverlay::Show();
    RaiseReturnToLobby();
}

// Attaches at once when the local player is known and otherwise waits for the event. That event is
// static and outlives this component, so the subscription has to be taken back by the handler or
// in `OnDestroy`.
void SceneInitializer_Game::AttachPlayerResourceView()
{
    if (LocalPlayerSlotResolver::UserPlayerIndex().IsValid())
        DoAttachPlayerResourceView();
    else
        LocalPlayerSlotResolver::OnUserSlotResolved.Subscribe(
            this, &SceneInitializer_Game::AttachPlayerResourceViewDelayed);
}

// Unsubscribes first, so that a repeated event cannot add a second resource view.
void SceneInitializer_Game::AttachPlayerResourceViewDelayed()
{
    LocalPlayerSlotResolver::OnUserSlotResolved.Unsubscribe(
        this, &SceneInitializer_Game::AttachPlayerResourceViewDelayed);
    DoAttachPlayerResourceView();
}

// Expects a resolved local player. It adds the resource view, takes control of the slot back on a
// rejoin and starts sending the relic config. The free spells are for new matches alone: on a
// rejoin they were granted earlier, and granting again would double them.
void SceneInitializer_Game::DoAttachPlayerResourceView()
{
    const Engine::Ref<UserDataManager> userData = UserData();
    const Engine::Ref<PlayerResourceView> view = GetNode().AddComponent<PlayerResourceView>();
    view->Initialize(userData ? userData->UserInGameModel() : Engine::Ref<UserInGameModel>(),
        LocalPlayerSlotResolver::UserGlobalSlot().Value);
    const bool rejoin = PhotonMatchSession::IsRejoinSession();
    // After a rejoin the simulation knows which spells the player holds, so the local inventory is
    // taken from there.
    if (rejoin && _localSpellInventorySync)
        _localSpellInventorySync->SyncFromSimulation();
    TryRequestSlotControlBackToHuman(LocalPlayerSlotResolver::UserGlobalSlot().Value);
    SendRelicEconomyConfig().Forget();
    if (rejoin)
        return;
    // A duel grants its free spells with the first wave, the other modes right away.
    if (PvpMatchSession::IsActive())
        DeferCoopFreeSpellsToFirstWave();
    else
        TryGrantCoopFreeSpells();
}

// Undoes on a rejoin what a bot took over during the absence. The simulation is told through a
// command that the slot is human again, and the local registry drops a controller that is no human
// one. Without the second step a bot on this client could go on acting for the slot.
void SceneInitializer_Game::TryRequestSlotControlBackToHuman(int32_t globalSlot)
{
    if (!PhotonMatchSession::IsRejoinSession())
        return;
    if (Lockstep::Runner* game = QuantumViewFrame::RunningGame()) {
        SwitchSlotControlCommand command;
        command.SlotIndex = globalSlot;
        command.TargetMode = 0;
        // A slot that is still unresolved is negative; the command then goes out for local player
        // 0.
        const int32_t slot = LocalPlayerSlotResolver::UserSlot();
        game->Send(slot < 0 ? 0 : slot, command);
    }
    // A bot must not keep driving the slot its human has taken back; only bot controllers live under lanes.
    if (_quantumSessionService
        && !std::dynamic_pointer_cast<HumanSlotController>(_quantumSessionService->SlotRegistry().Get(globalSlot)))
        _quantumSessionService->SlotRegistry().Unregister(globalSlot);
}

// Sends the same command again until the simulation reports this slot as configured, since a
// command sent too early may have no effect. An attempt made before the slot is resolved counts as
// well, and after the last one it gives up silently. The command is built once, so stat changes
// during the retries are not picked up.
Engine::Task<> SceneInitializer_Game::SendRelicEconomyConfig()
{
    const auto calculator = GlobalServiceLocator::Instance().Get<StatCalculator>();
    if (!calculator)
        co_return;
    const std::optional<RelicEconomyConfigCommand> command = RelicEconomyConfigBuilder::TryBuild(*calculator, -1);
    if (!command)
        co_return;
    const Engine::CancellationToken token = DestroyToken();
    try {
        for (int32_t attempt = 0; attempt < RelicEconomyAttempts; ++attempt) {
            if (LocalPlayerSlotResolver::IsResolved()) {
                if (RelicEconomyConfigBuilder::IsConfigured(LocalPlayerSlotResolver::UserGlobalSlot().Value))
                    co_return;
                if (Lockstep::Runner* game = QuantumViewFrame::RunningGame())
                    game->Send(LocalPlayerSlotResolver::UserSlot(), *command);
            }
            // Game time, so the pauses between attempts follow the game's speed and stretch while
            // it is stopped.
            co_await GameSpeedHelper::DelayGameTime(RelicEconomyRetrySeconds, token);
        }
    } catch (const Engine::OperationCanceled&) {
    }
}

// Keeps the channel in a member because the handler and `OnDestroy` both need it to unsubscribe.
void SceneInitializer_Game::DeferCoopFreeSpellsToFirstWave()
{
    if (!_waveEventChannel)
        if (const Engine::Ref<EventHub> hub = EventHub::Instance())
            _waveEventChannel = hub->GetEvent<WaveEventChannel>();
    if (_waveEventChannel)
        _waveEventChannel->OnWaveStart.Subscribe(this, &SceneInitializer_Game::HandleFirstWaveForCoopFreeSpell);
}

// Works once. It unsubscribes before granting, otherwise every further wave would grant the spells
// again. The channel cannot be null here, as the subscription was made through it.
void SceneInitializer_Game::HandleFirstWaveForCoopFreeSpell(int32_t, int32_t, int32_t)
{
    _waveEventChannel->OnWaveStart.Unsubscribe(this, &SceneInitializer_Game::HandleFirstWaveForCoopFreeSpell);
    TryGrantCoopFreeSpells();
}

// Adds up the free spells from relics, awakening and the commander's skin and grants them through
// a summon service built for this one call. Nothing happens without a calculator, with a total
// below one or before the local player is known.
void SceneInitializer_Game::TryGrantCoopFreeSpells()
{
    // A restored idle board already holds its spells.
    if (IdleMatchSession::IsActive())
        if (const Engine::Ref<UserDataManager> userData = UserData())
            if (const auto season = userData->UserIdleSeasonModel(); season && season->Board().HasContent())
                return;
    const auto calculator = GlobalServiceLocator::Instance().Get<StatCalculator>();
    if (!calculator)
        return;
    const float sum = calculator->GetRelicStat(EStatType::CoopFreeSpell, -1)
        + calculator->GetAwakeningStat(EStatType::CoopFreeSpell, -1)
        + calculator->GetCommanderSkinStat(EStatType::CoopFreeSpell, -1);
    // The small addition makes up for float rounding: a sum meant to be 2 that comes out as 1.9999
    // becomes 2.0009 and gives 2, while 0.9 still gives 0.
    const int32_t count = Engine::FloorToInt(sum + 0.001f);
    const PlayerNumber self = LocalPlayerSlotResolver::UserPlayerIndex();
    if (count < 1 || !self.IsValid())
        return;
    const Engine::Ref<UserDataManager> userData = UserData();
    const auto summon = Engine::New<SpellSummonService>(BattleTable<SpecData_Spell>(),
        SpellChanceProvider(BattleTable<SpecData_InGameSpellChance>(), BattleTable<SpecData_PvPInGameSpellChance>(),
            BattleTable<SpecData_IdleSummonChance>(), EIdleSummonType::Normal),
        BattleTable<SpecData_InGameInfo>(), userData ? userData->UserInGameModel() : Engine::Ref<UserInGameModel>(),
        BattleTable<SpecData_TutorialSetting>(), calculator, Engine::Ref<FirstPlayFTUESetting>(),
        Engine::Ref<ISpellSummonCostPolicy>());
    // There are two player numbers: 1 has 2 as its partner, and any other number has 1. The
    // partner is computed in solo modes too; the last argument below is false for a duel and for
    // idle.
    const PlayerNumber partner(self.Value == 1 ? 2 : 1);
    summon->GrantCoopFreeSpells(self, partner, count, !PvpMatchSession::IsActive() && !IdleMatchSession::IsActive());
}

// Stores room, region and user id so that an interrupted online match can be rejoined after a
// restart. Modes that run on this device have nothing to return to and are left out, as is a call
// without a client or a room. A session that is already stored is kept and not overwritten.
void SceneInitializer_Game::EnsurePendingSessionForCurrentMatch(const Engine::Ref<Relay::RelayClient>& client)
{
    if (PhotonMatchSession::IsRejoinSession() || BotMatchSession::IsActive() || DungeonMatchSession::IsActive()
        || BalanceTestMatchSession::IsActive || !client || !client->CurrentRoom())
        return;
    const Engine::Ref<UserDataManager> userData = UserData();
    const Engine::Ref<UserNetworkSessionModel> session
        = userData ? userData->UserNetworkSessionModel() : Engine::Ref<UserNetworkSessionModel>();
    if (!session || session->HasPendingSession())
        return;
    const EMatchType type = MatchSessionType::IsPvpMatch() ? EMatchType::PvP : MatchSessionType::Current();
    session->Set(client->CurrentRoom()->Name, client->Region(), client->UserId(), static_cast<int>(type),
        PvpMatchSession::DungeonIdx());
}

// The two outputs are written only when the result is true. An ended match with at least one life
// left is a victory, so a life of 3 gives `Victory` and 0 gives `GameConditionLost`. Without a
// frame the match counts as still running.
bool SceneInitializer_Game::IsAlreadyEndedMatch(bool& isClear, EGameEndReason& reason) const
{
    const Lockstep::Frame* frame = QuantumViewFrame::VerifiedOrPredicted();
    if (!frame)
        return false;
    const MatchGlobals& globals = frame->Globals<MatchGlobals>();
    if (globals.IsMatchEnded == 0)
        return false;
    isClear = globals.CurrentLife >= 1;
    reason = isClear ? EGameEndReason::Victory : EGameEndReason::GameConditionLost;
    return true;
}

// Waits without a time limit until local player 0 exists in the running game, because a command
// sent before that would have no sender. The switch to bot mode goes out first and the brain is
// activated after it. Destroying this component ends the wait.
Engine::Task<> SceneInitializer_Game::SwitchLocalBotSlotToBotModeAsync()
{
    const Engine::CancellationToken token = DestroyToken();
    try {
        while (true) {
            Lockstep::Runner* game = QuantumViewFrame::RunningGame();
            if (game && game->PlayerOf(0)) {
                SwitchSlotControlCommand command;
                command.SlotIndex = LocalBotSlot;
                command.TargetMode = ControlModeBot;
                const int32_t slot = LocalPlayerSlotResolver::UserSlot();
                game->Send(slot < 0 ? 0 : slot, command);
                // The brain drives the partner slot only once that slot takes bot input.
                co_await ActivateBotBrain(_localBotProfile);
                co_return;
            }
            co_await Engine::NextFrame(token);
        }
    } catch (const Engine::OperationCanceled&) {
    }
}

// Empty when the profile cannot be read. The match then still starts, at Normal difficulty, but
// `ActivateBotBrain` has nothing to run and the partner stays passive.
std::optional<BotBehaviorProfile> SceneInitializer_Game::ResolveLocalBotProfile()
{
    // A bot match started without a chosen difficulty plays the normal profile.
    BotBehaviorProfile profile;
    profile._profileName = "Normal";
    if (const std::optional<BotBehaviorProfile>& chosen = BotMatchSession::BehaviorProfile())
        profile = *chosen;
    try {
        return BotBehaviorProfile::Resolve(ServiceInitializer::ContentRoot(), profile);
    } catch (const std::exception& error) {
        RLog::LogError(fmt::format("[Game] The bot profile could not be read: {}", error.what()), LogTag);
        return std::nullopt;
    }
}

// The brain's node is activated before its `Initialize`. A failure is logged and goes no further,
// so the player's match continues without an acting partner. The profile comes by value, because
// the task may outlast the caller's copy.
Engine::Task<> SceneInitializer_Game::ActivateBotBrain(std::optional<BotBehaviorProfile> profile)
{
    const Engine::Ref<BotBrainController> brain = FindInScenes<BotBrainController>();
    if (!brain || !profile)
        co_return;
    const auto tables = GlobalServiceLocator::Instance().Get<ISpecDataService>();
    try {
        brain->GetNode().SetActive(true);
        co_await brain->Initialize(
            *profile, LocalBotSlot, tables ? tables->Manager() : nullptr, _mapController, {}, std::nullopt, false);
    } catch (const std::exception& error) {
        RLog::LogError(fmt::format("[Game] The bot failed to start: {}", error.what()), LogTag);
    }
}

// Meant for a new match with a partner; rejoins, solo sessions and duels leave at once, and the
// flag prevents a second toast. The wait for the local player has no limit, the one for the
// partner's name ends after ten seconds, and the toast is shown even if no name has come by then.
Engine::Task<> SceneInitializer_Game::ShowGameStartToastWhenOpponentReady()
{
    if (PhotonMatchSession::IsRejoinSession() || MatchSessionType::IsSoloSession() || MatchSessionType::IsPvpMatch()
        || _gameStartToastShown)
        co_return;
    const Engine::CancellationToken token = DestroyToken();
    try {
        while (!LocalPlayerSlotResolver::UserPlayerIndex().IsValid())
            co_await Engine::NextFrame(token);
        co_await WaitForOpponentNicknameAsync(10.0f, token);
    } catch (const Engine::OperationCanceled&) {
        co_return;
    }
    _gameStartToastShown = true;
    if (const Engine::Ref<EventHub> hub = EventHub::Instance())
        if (const auto toasts = hub->GetEvent<ToastEventChannel>())
            toasts->RequestToastOpen(EToastType::Toast_GameStart, "", {});
}

// Returns on the first nickname found for a player other than the local one, or when the time is
// up, without telling which. Ten seconds at 0.1 per poll make about 100 polls. A bot whose name is
// already known needs no wait.
Engine::Task<> SceneInitializer_Game::WaitForOpponentNicknameAsync(
    float maxWaitSeconds, Engine::CancellationToken token)
{
    if (BotMatchSession::IsActive() && BotMatchSession::Profile() && !BotMatchSession::Profile()->Nickname.empty())
        co_return;
    const int32_t localSlot = LocalPlayerSlotResolver::UserGlobalSlot().Value;
    for (float waited = 0; waited < maxWaitSeconds && !token.IsCancellationRequested();
        waited += float(NicknamePollSeconds)) {
        if (const Lockstep::Frame* frame = QuantumViewFrame::VerifiedOrPredicted())
            for (int32_t player = 0; player < frame->PlayerCount(); ++player) {
                const auto* data = frame->GetPlayerData<RuntimePlayer>(player);
                if (player != localSlot && data && !data->Nickname.empty())
                    co_return;
            }
        co_await Engine::DelayUnscaled(NicknamePollSeconds, token);
    }
}

// A bot match has no opponent to wait for and no stall watch, so the fee and the ticket are
// confirmed as soon as the session starts. Online matches confirm them through
// `BeginSimulationProgressWatch` instead.
void SceneInitializer_Game::HandleSessionStarted()
{
    if (!BotMatchSession::IsActive())
        return;
    if (_entryFeeConfirmer)
        _entryFeeConfirmer->ConfirmNow();
    if (_speedTicketBinder)
        _speedTicketBinder->Confirm();
}

// Sets the flag first, as `StartSessionByMatchType` checks it when its wait ends. A bot match
// clears its static state and returns to the lobby. A new online match is reported as a
// disconnect, which leaves the reaction to that channel's listeners. A failed rejoin drops the
// stored match and the old user id, so the player is not led back into the same failure.
void SceneInitializer_Game::HandleSessionFailed(const std::string& reason)
{
    _sessionStartFailed = true;
    if (BotMatchSession::IsActive()) {
        RLog::LogError("[Bot] 봇전 세션 시작 실패(" + reason + ") - 봇 세션 정리 후 로비 복귀", LogTag);
        BotMatchSession::Clear();
        RaiseReturnToLobby();
        return;
    }
    const Engine::Ref<EventHub> hub = EventHub::Instance();
    const auto channel = hub ? hub->GetEvent<NetworkLifecycleEventChannel>() : nullptr;
    if (!PhotonMatchSession::IsRejoinSession()) {
        if (channel)
            channel->LocalDisconnected(Relay::DisconnectCause::DisconnectByServerLogic);
        return;
    }
    ClearRejoinableMatch();
    PhotonMatchingService::ClearPersistentUserId();
    RaiseReturnToLobby();
}

// Without a stat calculator no registrar is made, and the match goes on without remote stats. The
// bot profile resolver passed along may be null if its asset could not be read.
void SceneInitializer_Game::InitializeRemoteStatRegistrar()
{
    const auto calculator = GlobalServiceLocator::Instance().Get<StatCalculator>();
    if (!calculator)
        return;
    _remoteStatRegistrar = Engine::New<RemotePlayerStatRegistrar>();
    _remoteStatRegistrar->Initialize(calculator, BattleTable<SpecData_HeroDef>(),
        Engine::Ref<IQuantumSessionService>(_quantumSessionService.TryGet()), BotProfileResolverAsset(),
        _pvpBotOwnerStore);
}

// Only raises a request on the channel; the scene change itself is up to whoever listens.
void SceneInitializer_Game::RaiseReturnToLobby() const
{
    if (const Engine::Ref<EventHub> hub = EventHub::Instance())
        if (const auto channel = hub->GetEvent<NetworkLifecycleEventChannel>())
            channel->ReturnToLobbyRequested();
}

// 32-bit FNV-1a over the name's UTF-16 units instead of bytes. The unsigned product wraps on
// overflow by definition, so the result is the same on every device. The top bit is cleared to
// keep the seed non-negative: "a" hashes to 0xE40C292C and returns 0x640C292C. An empty name
// returns 0.
int32_t SceneInitializer_Game::HashRoomName(const std::string& roomName)
{
    if (roomName.empty())
        return 0;
    uint32_t hash = 2166136261u;
    for (const char16_t unit : Engine::ToUtf16(roomName)) {
        hash ^= uint32_t(unit);
        hash *= 16777619u;
    }
    return static_cast<int32_t>(hash & 0x7fffffffu);
}

// May run after a start that stopped at any point, so each member is tested before use.
// Subscriptions to channels and static events must go, because those outlive the scene and would
// call into a destroyed component.
void SceneInitializer_Game::OnDestroy()
{
    if (_pvpCaptainDeathRestorer)
        _pvpCaptainDeathRestorer->Dispose();
    if (_waveEventChannel)
        _waveEventChannel->OnWaveStart.Unsubscribe(this, &SceneInitializer_Game::HandleFirstWaveForCoopFreeSpell);
    // Unconditional, since the event is static and this object does not record whether it is still
    // subscribed.
    LocalPlayerSlotResolver::OnUserSlotResolved.Unsubscribe(
        this, &SceneInitializer_Game::AttachPlayerResourceViewDelayed);
    if (_quantumSessionService) {
        _quantumSessionService->OnSessionFailed().Unsubscribe(this, &SceneInitializer_Game::HandleSessionFailed);
        _quantumSessionService->OnSessionStarted().Unsubscribe(this, &SceneInitializer_Game::HandleSessionStarted);
    }
    if (_localUpgradeLevelSync)
        _localUpgradeLevelSync->Dispose();
    if (_pvpBotOwnerStore)
        _pvpBotOwnerStore->Dispose();
    if (_currencyCheatDetector)
        _currencyCheatDetector->Dispose();
    // Both cost services hold a reference to the spend service, so they are disposed before it.
    if (_heroSkillCostService)
        _heroSkillCostService->Dispose();
    if (_idleHeroSkillCostService)
        _idleHeroSkillCostService->Dispose();
    if (_resourceSpendService)
        _resourceSpendService->Dispose();
    if (_remoteStatRegistrar)
        _remoteStatRegistrar->Dispose();
    // Remote players' stat sources belong to this battle.
    if (const auto calculator = GlobalServiceLocator::Instance().Get<StatCalculator>())
        calculator->ClearProviders();
    if (_localSpellInventorySync)
        _localSpellInventorySync->Dispose();
    if (_slotOverflowGuard)
        _slotOverflowGuard->Dispose();
    // Balances the load made by `GenerateScenePrefab`. The key is set only for a template that was
    // placed, and clearing it afterwards rules out a second release.
    if (!_loadedScenePrefabKey.empty() && _prefabService) {
        _prefabService->ReleasePrefab(_loadedScenePrefabKey);
        _loadedScenePrefabKey.clear();
    }
}

} // namespace Morvane::Template
