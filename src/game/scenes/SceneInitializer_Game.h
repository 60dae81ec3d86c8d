#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/reflect/Reflect.h"
#include "game/battle/bots/config/BotBehaviorProfile.h"
#include "game/battle/rules/flow/EGameEndReason.h"
#include "game/battle/rules/session/IQuantumSessionService.h"
#include "game/player/idle/IdleBoardData.h"
#include "game/scenes/SceneInitializer_Base.h"
#include "game/tables/dungeon/SpecData_Dungeon.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Relay {
class RelayClient;
}

namespace Morvane::Template {

class GameSessionLifecycle;
class IMapService;
class IPoolService;
class IPrefabService;
class MapController;
class MatchProgressSnapshotRecorder;
class QuantumSessionService;
class SceneCleaner;
class SceneEventChannel;
class ServiceEventChannel;
class BuffManager;
class DpmManager;
class WorldUIManager;
class UserInGameModel;
class DungeonDirector;
class SceneServiceLocator;
class SimulationMapData;
class InGameFlowManager;
class CaptainFactory;
class CaptainManager;
class HeroFactory;
class HeroManager;
class ResourceSpendService;
class BountyService;
class IdleHeroSkillCostService;
class InGameHeroSkillCostService;
class InGameMissionManager;
class EnemyFactory;
class EnemyManager;
class EnemyQuantumCallbacks;
class FrameBatchService;
class GlobalDefenseReductionService;
class GlobalSlowService;
class ProjectileSyncService;
class EnemyDamageBatchService;
class CurrencyCheatDetector;
class SpeedTicketMatchBinder;
class WaveEventChannel;
class RemotePlayerStatRegistrar;
class LocalSpellInventorySync;
class MatchSlotOverflowGuard;
class PvpCaptainDeathRestorer;
class LocalUpgradeLevelSync;
class MatchEntryFeeConfirmer;
class SimulationProgressWatcher;
class WaveQuantumCallbacks;
class BattleGameClock;
class BattleCommandRecorder;
class AdditionalMissionTracker;
class SceneServiceLocator;
class BotReplayGuideService;
struct BotProfileResolver;
class PvpBotOwnerStore;

/// Turns the battle scene into a running match of whatever kind the session flags name: builds the scene template
/// of the kind, registers the battle services in the scene's scope, loads the map, starts the simulation session
/// the way the kind needs, and then joins the match (the local player's views, the start-of-match commands). It
/// raises the scene-initialisation-complete signal when all of that has finished or failed.
class SceneInitializer_Game final : public SceneInitializer_Base {
    FIELDS(SceneInitializer_Game, _cleaner, _scenePrefabKey, _tutorialScenePrefabKey, _balanceTestScenePrefabKey,
        _idleScenePrefabKey)

public:
    static constexpr double REJOIN_STALL_TIMEOUT_SECONDS = 5.0;
    static constexpr double PVP_NEW_MATCH_STALL_TIMEOUT_SECONDS = 20.0;
    static constexpr double COOP_NEW_MATCH_STALL_TIMEOUT_SECONDS = 30.0;
    static constexpr int32_t PVP_MAX_VALID_PLAYER_REF = 4;
    static constexpr int32_t COOP_MAX_VALID_PLAYER_REF = 2;
    static constexpr double FRIEND_OPPONENT_WAIT_SECONDS = 10.0;
    /// Battle scene templates are a template kind of their own, named by their file name.
    static constexpr const char* SceneTemplateLabel = "BattleScene";
    static constexpr const char* SceneTemplateFolder = "templates/battle/scenes";

    Engine::Task<> Initialize() override;

    /// The PvP bot-profile seed of a room: 32-bit FNV-1a over its UTF-16 units with the top bit cleared; 0 for no
    /// name.
    static int32_t HashRoomName(const std::string& roomName);
    /// The scene template of the current kind of match.
    std::string ScenePrefabKey() const;
    /// The dungeon row's scene template, the co-op one when the row names none.
    std::string GetDungeonScenePrefabKey(int32_t dungeonIdx) const;
    std::string GetPvpScenePrefabKey() const { return GetDungeonScenePrefabKey(PvpDungeonIdx()); }
    /// The dungeon row's map, "Map_Default" when the row names none.
    static std::string GetDungeonMapKey(int32_t dungeonIdx);
    static std::string GetPvpMapKey() { return GetDungeonMapKey(PvpDungeonIdx()); }
    /// The idle dungeon row's scene template, "Scene - Idle" when the row names none.
    std::string GetIdleScenePrefabKey() const;
    /// The first dungeon row of the idle type, or nothing.
    static SpecRow<DungeonData> GetIdleDungeonData();
    /// Starts the idle board's captain on its saved cell of area 0 when that cell is on the board and open (unlocked,
    /// or unlocked in the saved board); otherwise logs it and keeps the spawn cell.
    static bool ApplyIdleCaptainStartCell(IMapService& map, const IdleBoardData& board);
    /// Whether another player than this device's has joined the running game.
    static bool IsOpponentInSim();

    void HandleSessionStarted();
    void HandleSessionFailed(const std::string& reason);
    void AttachPlayerResourceViewDelayed();
    void HandleFirstWaveForCoopFreeSpell(int32_t stage, int32_t wave, int32_t maxWave);
    /// Only the first call of a scene starts a watch; on progress the entry fee is confirmed for a local player
    /// within `maxValidPlayerRef`, together with the speed ticket bound to the match.
    void BeginSimulationProgressWatch(
        float timeoutSeconds, int32_t maxValidPlayerRef, void (SceneInitializer_Game::*onStalled)(int32_t, int32_t));
    void HandleNewMatchSimulationStalled(int32_t initialFrame, int32_t finalFrame);
    void HandleRejoinSimulationStalled(int32_t initialFrame, int32_t finalFrame);

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void RegisterService() override;
    Engine::Task<> InitializeService() override;

private:
    Engine::Task<> GenerateScenePrefab();
    Engine::Task<> LoadMatchMap();
    /// The idle dungeon's map, then the saved captain cell.
    Engine::Task<> LoadIdleMap(IdleBoardData board);
    /// Shows the loaded idle map's scenery of the season tower's element, when the map has themes.
    void ApplyIdleMapTheme();
    static int32_t PvpDungeonIdx();
    /// The battle services, one after another, once the map is loaded.
    Engine::Task<> InitializeBattleServices();
    /// Once the session has started, behind the loading screen: rasterises the sprites of the enemies that the
    /// match's waves and bounties can bring and of their skills, of the heroes that its players can bring, and of the
    /// spells.
    Engine::Task<> PreloadMatchSpritesAsync();
    Engine::Task<> StartSessionByMatchType(Engine::Ref<Relay::RelayClient> client);
    Engine::Task<> EnterMatch(Engine::Ref<Relay::RelayClient> client);
    /// The dungeon's flow, backdrop and music, then its local session; the flow begins once the session runs.
    Engine::Task<> StartDungeonSession(RuntimeConfigBuilder build, Engine::Ref<SimulationMapData> mapData);
    /// Hands the dungeon row (the PvP row in PvP) to the scene's director and takes the row's music.
    Engine::Task<> InitializeDungeonDirector(int32_t dungeonIdx);
    void SetupDungeonBackground();
    /// The scene's haptics, or a new one on this object.
    void RegisterHapticService(SceneServiceLocator& locator);
    /// The hero skills' costs in battle currency.
    void RegisterHeroSkillCostService(SceneServiceLocator& locator, const Engine::Ref<UserInGameModel>& inGameModel);
    Engine::Task<> SwitchLocalBotSlotToBotModeAsync();
    /// Starts the scene's bot brain for the partner slot with the session's behaviour profile; none: nothing.
    Engine::Task<> ActivateBotBrain(std::optional<BotBehaviorProfile> profile);
    /// The behaviour profile of a local bot match, read from its asset; none when it cannot be read.
    static std::optional<BotBehaviorProfile> ResolveLocalBotProfile();
    Engine::Task<> ShowGameStartToastWhenOpponentReady();
    Engine::Task<> WaitForOpponentNicknameAsync(float maxWaitSeconds, Engine::CancellationToken token);
    void EnsurePendingSessionForCurrentMatch(const Engine::Ref<Relay::RelayClient>& client);
    bool IsAlreadyEndedMatch(bool& isClear, EGameEndReason& reason) const;
    void RaiseReturnToLobby() const;
    void ClearRejoinableMatch();
    void InitializeRemoteStatRegistrar();
    /// The match clock, the local player's action log and the per-hero counters that the match report sends.
    void RegisterBattleLog(SceneServiceLocator& locator);
    void RegisterBotReplay(SceneServiceLocator& locator);
    /// The master client fills the lanes no human took with bots.
    void StartPvpBotFill();
    /// The master client hands the slots of players who went missing to bots.
    void StartPresenceTracking(const Engine::Ref<Relay::RelayClient>& client);
    /// The bot settings' resolver, read once; none when it cannot be read (logged).
    std::shared_ptr<const BotProfileResolver> BotProfileResolverAsset();
    Engine::Task<> WaitForLocalSlotResolved();
    void RestoreRejoinedMatch();
    /// The rejoined match's unlocked cells, before the heroes are placed on them.
    void RestoreUnlockedCells();
    /// A friend match waits, behind the reconnect overlay, for its opponent to appear in the simulation.
    void BeginFriendOpponentWait(int32_t maxValidPlayerRef, Engine::CancellationToken token);
    Engine::Task<> FriendOpponentWaitAsync(int32_t maxValidPlayerRef, Engine::CancellationToken token);
    void AbortFriendMatchNoOpponent(const std::string& reason);
    void TryRequestSlotControlBackToHuman(int32_t globalSlot);
    Engine::Task<> SendRelicEconomyConfig();
    void DeferCoopFreeSpellsToFirstWave();
    void TryGrantCoopFreeSpells();
    void AttachPlayerResourceView();
    void DoAttachPlayerResourceView();

    Engine::Ref<SceneCleaner> _cleaner;
    std::string _scenePrefabKey = "Scene - Game";
    std::string _tutorialScenePrefabKey = "Scene - Tutorial Game";
    std::string _balanceTestScenePrefabKey = "Scene - BalanceTest";
    std::string _idleScenePrefabKey = "Scene - Idle";

    Engine::Ref<ServiceEventChannel> _serviceEventChannel;
    Engine::Ref<SceneEventChannel> _sceneEventChannel;
    Engine::Ref<IPrefabService> _prefabService;
    Engine::Ref<IPoolService> _poolService;
    std::string _loadedScenePrefabKey;
    Engine::Ref<QuantumSessionService> _quantumSessionService;
    Engine::Ref<MapController> _mapController;
    std::optional<BotBehaviorProfile> _localBotProfile;
    Engine::Ref<FrameBatchService> _frameBatchService;
    Engine::Ref<ProjectileSyncService> _projectileSyncService;
    Engine::Ref<EnemyDamageBatchService> _enemyDamageBatchService;
    Engine::Owned<GlobalSlowService> _slowService;
    Engine::Owned<GlobalDefenseReductionService> _defenseReductionService;
    Engine::Ref<WaveQuantumCallbacks> _waveCallbacks;
    Engine::Ref<EnemyQuantumCallbacks> _enemyCallbacks;
    Engine::Ref<InGameFlowManager> _gameFlowService;
    Engine::Ref<DpmManager> _dpmService;
    Engine::Ref<WorldUIManager> _worldUIService;
    std::shared_ptr<EnemyFactory> _enemyFactory;
    Engine::Ref<EnemyManager> _enemyManager;
    Engine::Owned<BuffManager> _buffService;
    std::shared_ptr<CaptainFactory> _captainFactory;
    Engine::Ref<CaptainManager> _captainManager;
    std::shared_ptr<HeroFactory> _heroFactory;
    Engine::Ref<HeroManager> _heroManager;
    Engine::Owned<ResourceSpendService> _resourceSpendService;
    Engine::Owned<BountyService> _bountyService;
    Engine::Owned<InGameHeroSkillCostService> _heroSkillCostService;
    Engine::Owned<IdleHeroSkillCostService> _idleHeroSkillCostService; // instead of the one above in an idle match
    Engine::Ref<InGameMissionManager> _missionManager;
    Engine::Owned<LocalUpgradeLevelSync> _localUpgradeLevelSync;
    Engine::Owned<MatchEntryFeeConfirmer> _entryFeeConfirmer;
    Engine::Ref<MatchProgressSnapshotRecorder> _progressRecorder;
    Engine::Owned<SimulationProgressWatcher> _simulationProgressWatcher;
    Engine::Owned<SpeedTicketMatchBinder> _speedTicketBinder;
    Engine::Owned<CurrencyCheatDetector> _currencyCheatDetector;
    Engine::Owned<RemotePlayerStatRegistrar> _remoteStatRegistrar;
    Engine::Owned<LocalSpellInventorySync> _localSpellInventorySync;
    Engine::Owned<MatchSlotOverflowGuard> _slotOverflowGuard;
    Engine::Owned<PvpCaptainDeathRestorer> _pvpCaptainDeathRestorer;
    Engine::Ref<GameSessionLifecycle> _gameSessionLifecycle;
    Engine::Owned<BattleGameClock> _battleGameClock;
    Engine::Owned<BattleCommandRecorder> _commandRecorder;
    Engine::Owned<AdditionalMissionTracker> _additionalMissionTracker;
    Engine::Owned<PvpBotOwnerStore> _pvpBotOwnerStore;
    Engine::Owned<BotReplayGuideService> _botReplayGuide;
    std::shared_ptr<const BotProfileResolver> _botProfileResolver;
    Engine::Ref<DungeonDirector> _dungeonDirector;
    Engine::Ref<WaveEventChannel> _waveEventChannel;
    bool _gameStartToastShown = false;
    bool _friendOpponentWaitActive = false;
    bool _sessionStartFailed = false;
};

} // namespace Morvane::Template
