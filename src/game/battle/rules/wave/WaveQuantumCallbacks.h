#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/battle/rules/wave/PentagramBossSetting.h"
#include "game/battle/rules/wave/PentagramRegenSetting.h"
#include "game/battle/rules/wave/PentagramShamanSetting.h"
#include "game/core/sound/ESoundType.h"
#include "game/tables/enums/EDifficultyLevel.h"
#include "lockstep/EventDispatcher.h"
#include "lockstep/Fixed.h"

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

class RuntimeConfig;
struct EventWaveStarted;
struct EventWaveFinished;
struct EventStageClearEvent;
struct EventWaveCountdownEvent;
struct EventEnemyDiedEvent;

namespace Morvane::Template {

class EnemyEventChannel;
class ISoundService;
class ToastBase;
class ToastEventChannel;
class UserInGameModel;
class WaveEventChannel;

/// Stands between the match set-up, the simulation and the wave HUD. Before the session starts it fills the match's
/// `RuntimeConfig` (waves, lives, paths, spawn points, captain spawns, start resources, enemy skills); while the match
/// runs it re-publishes the simulation's wave events on the channels: wave start, countdown and timer, wave end,
/// stage clear, boss toasts, kills, play time and wave music. Once the stage is cleared or the lives run out it
/// ignores every later wave event. Variants for the other modes replace single steps.
class WaveQuantumCallbacks : public Engine::Component {
    FIELDS(WaveQuantumCallbacks, _pentagramRegenSetting, _pentagramShamanSetting, _pentagramBossSetting,
        _bossKillRemainingTime)

public:
    static constexpr int32_t DEFAULT_MAX_LIFE = 10;
    static constexpr int32_t CommanderIndex = 10000;
    /// The text of the banner that opens each wave, which names it.
    static constexpr const char* WaveStartToastKey = "toast_wave_start";

    /// Fills the configuration; the session service calls it before the first tick.
    virtual RuntimeConfig& BuildWaveConfig(RuntimeConfig& config);
    /// Replaces the wave music; `None` keeps the default.
    void SetWaveBgm(ESoundType waveBgm, ESoundType finalWaveBgm, bool crossfadeLoop);
    /// Rebuilds the HUD's wave state from the verified frame after a rejoin restored the match.
    void RestoreWaveStateFromSnapshot();
    float BossKillRemainingTime() const noexcept { return _bossKillRemainingTime; }
    void StopWave();
    /// The pentagram challenge of a Hard match whose scene carries its boss and regen settings; its shamans only when
    /// the scene also carries the shaman setting and has a pentagram space for them to stand in.
    void FillPentagram(RuntimeConfig& config, EDifficultyLevel difficulty) const;
    void ResetPlayTime();

    bool IsGameOver() const noexcept { return _isGameOver; }
    bool IsCountdownActive() const noexcept { return _countdownActive; }
    bool IsWaveActive() const noexcept { return _waveActive; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    virtual void OnRegisterEvent() { }
    virtual void InjectStartResources(RuntimeConfig& config);
    virtual void PopulateWaveSpawnConfigs(RuntimeConfig& config, EDifficultyLevel difficulty);
    virtual bool IsCurrentWaveBossEnemy(int32_t enemyIndex) const;
    virtual void CheckBossWave(int32_t stage, int32_t wave);
    virtual int32_t ToDisplayWave(int32_t wave) const { return wave; }
    virtual bool IsCountdownWaveStart(const EventWaveStarted& e) const;
    virtual bool ShouldShowWaveStartToast(int32_t wave) const { return true; }
    virtual bool IsFinalWave(int32_t wave, int32_t maxWave) const { return wave == maxWave; }

    EDifficultyLevel CurrentDifficulty() const;
    /// A fresh seed for every match; it travels in the configuration, so every client plays the same.
    static int32_t NewSeed();
    /// A design-table float as the configuration carries it: times 65536 in single precision, truncated toward zero.
    static Lockstep::Fixed TableFixed(float value);
    /// Every enemy skill's tuning values from the enemy skill table.
    static void FillEnemySkills(RuntimeConfig& config);
    /// The current wave is a boss wave; its spawn toast shows once.
    void MarkBossWave();
    /// Paths, spawn points, captain spawns and the commander from the scene's map.
    void FillMapData(RuntimeConfig& config) const;
    void SendTryStage(EDifficultyLevel difficulty) const;
    void HandleWaveStarted(const EventWaveStarted& e);
    void HandleWaveFinished(const EventWaveFinished& e);
    void HandleStageClear(const EventStageClearEvent& e);
    void HandleWaveCountdown(const EventWaveCountdownEvent& e);
    void HandleEnemyDied(const EventEnemyDiedEvent& e);
    void HandleGameOver();
    void HandleStageClearChannel(bool isClear);
    void HandleWaveStartToastOpened(Engine::Ref<ToastBase> toast);

    void StartWaveTimer();
    void SendWaveTimer();
    void PlayWaveBgm(bool finalWave);
    int32_t ExpectedBossCount() const;

    std::optional<PentagramRegenSetting> _pentagramRegenSetting;
    std::optional<PentagramShamanSetting> _pentagramShamanSetting;
    std::optional<PentagramBossSetting> _pentagramBossSetting;
    float _bossKillRemainingTime = 5.0f;
    Engine::Ref<WaveEventChannel> _waveEventChannel;
    Engine::Ref<ToastEventChannel> _toastEventChannel;
    Engine::Ref<EnemyEventChannel> _enemyEventChannel;
    Engine::Ref<ISoundService> _soundService;
    bool _waveActive = false;
    bool _isGameOver = false;
    bool _countdownActive = false;
    int32_t _lastCountdownSecond = -1;
    bool _isBossWave = false;
    bool _isFinalWave = false;
    ESoundType _waveBgm = ESoundType::BGM_InGame;
    ESoundType _finalWaveBgm = ESoundType::BGM_InGame_FinalBoss;
    bool _waveBgmCrossfadeLoop = false;
    bool _bossSpawnToastShown = false;
    bool _bossClearToastShown = false;
    std::set<int32_t> _deadBossPlayers;
    float _playTime = 0;
    float _lastPlayTimeUpdate = 0;
    int32_t _displayWave = 0;
    std::vector<Lockstep::Subscription> _subscriptions;
};

} // namespace Morvane::Template
