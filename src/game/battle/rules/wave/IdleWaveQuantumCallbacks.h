#pragma once

#include "game/battle/rules/wave/WaveQuantumCallbacks.h"
#include "simulation/state/RuntimeConfig.h"

#include <string_view>
#include <vector>

struct EventIdleChallengeStarted;
struct EventIdleBossWaiting;
struct EventIdleWaveCleared;
struct EventIdleWaveTimeOver;

namespace Morvane::Template {

struct IdleWaveSpawnData;

/// The wave presentation of the idle (tower) mode. The match's waves come from the idle wave table and the player's
/// season progress (start wave, a boss that blocked it, the premium speed); there are no start resources, as the idle
/// economy is the account's wallet. The simulation's idle events (challenge started, boss waiting, wave cleared,
/// wave time over) go out on the wave channel for the idle HUD and the idle recorders. The idle music plays on: no
/// wave is final.
class IdleWaveQuantumCallbacks final : public WaveQuantumCallbacks {
    FIELDS(IdleWaveQuantumCallbacks)

public:
    static constexpr int32_t MAX_LIFE = 10;

    /// Throws std::logic_error on broken idle settings: no idle match starts with them.
    RuntimeConfig& BuildWaveConfig(RuntimeConfig& config) override;
    /// The waves, their times and the retry delay from the idle tables, and the skill speed of the idle mode.
    void PopulateIdleWaves(RuntimeConfig& config);
    /// The premium speed rate when the premium is active and the player's speed boost is on; else 1.
    static int32_t GetStartSpeedRate();
    /// A positive table value in seconds as the configuration carries it; throws naming the column otherwise.
    static Lockstep::Fixed RequirePositive(int value, std::string_view column);

protected:
    void OnRegisterEvent() override;
    void InjectStartResources(RuntimeConfig& config) override;
    bool IsCurrentWaveBossEnemy(int32_t enemyIndex) const override;
    void CheckBossWave(int32_t stage, int32_t wave) override;
    bool IsCountdownWaveStart(const EventWaveStarted& e) const override;
    bool ShouldShowWaveStartToast(int32_t wave) const override;
    bool IsFinalWave(int32_t, int32_t) const override { return false; }

private:
    void HandleChallengeStarted(const EventIdleChallengeStarted& e);
    void HandleBossWaiting(const EventIdleBossWaiting& e);
    void HandleWaveCleared(const EventIdleWaveCleared& e);
    void HandleWaveTimeOver(const EventIdleWaveTimeOver& e);
    const EnemySpawnConfig* CurrentWaveConfig() const;
    /// An idle wave row as the simulation spawns it: its first enemy, or 0, with the whole list as the random pool.
    static EnemySpawnConfig ToSpawnConfig(const IdleWaveSpawnData& row);

    std::vector<EnemySpawnConfig> _waveConfigs;
    int32_t _currentWaveIndex = 0;
    Engine::Ref<WaveEventChannel> _waveChannel;
};

} // namespace Morvane::Template
