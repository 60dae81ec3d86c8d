#pragma once

#include "lockstep/System.h"
#include "simulation/SimulationTypes.h"

class RuntimeConfig;
struct EnemySpawnConfig;

/// The stage's flow: lives, the countdown, the waves and their clock, wave-start and relic rewards, the random boss
/// decided ahead of its wave, shields, wave jumps, forced defeats and the sandbox's wave stop.
class WaveSystem final : public Lockstep::System {
public:
    static constexpr Fixed COUNTDOWN_TIME = Fixed::FromDecimal("5");
    static constexpr Fixed IDLE_COUNTDOWN_TIME = Fixed::FromInt(1);
    static constexpr Fixed DefaultWaveTime = Fixed::FromDecimal("30");
    static constexpr int32_t PVP_BAN_HOLD_TIMEOUT_TICKS = 750;
    static constexpr int32_t RANDOM_BOSS_PREVIEW_WAVE_WINDOW = 10;
    static constexpr int32_t COOP_SLOT_COUNT = 2;
    static constexpr int32_t PVP_SLOT_COUNT = 4;

    const char* Name() const override { return "WaveSystem"; }
    void OnInit(Frame& frame) override;
    void Update(Frame& frame) override;

    /// The length of the wave with zero-based index i; 30 s when the list has no entry for it.
    static Fixed GetWaveTime(const RuntimeConfig& config, int32_t index);
    /// The spawn row of a one-based wave; nothing when there is none.
    static const EnemySpawnConfig* GetSpawnRow(const RuntimeConfig& config, int32_t wave);
    static void StartCountdown(Frame& frame);
    static void StartSpawn(Frame& frame);
    static bool IsFinalWaveBoss(const Frame& frame);
    static void GrantWaveStartReward(Frame& frame, const EnemySpawnConfig& row);
    static void GrantWaveRelicReward(Frame& frame);
    static void TryDecideUpcomingRandomBoss(Frame& frame);
    static void ResetAllSpellCooldownsToZero(Frame& frame);
};
