#pragma once

#include "lockstep/System.h"
#include "simulation/SimulationTypes.h"

struct EnemySpawnConfig;

/// Spawns each PvP lane's enemies of the wave, spread evenly over the wave until 3 s before its end, with the
/// extra enemies other lanes sent.
class PvpEnemySpawnSystem final : public Lockstep::System {
public:
    static constexpr Fixed SpawnStopBeforeEnd = Fixed::FromDecimal("3");
    static constexpr int32_t LANE_ARRAY_LENGTH = 4;

    const char* Name() const override { return "PvpEnemySpawnSystem"; }
    void Update(Frame& frame) override;

    static void TryResetWavePlan(Frame& frame);
    static void TrySpawnLane(Frame& frame, const EnemySpawnConfig& spawnConfig, int32_t lane, Fixed usableTime);
    static void SpawnNormal(Frame& frame, const EnemySpawnConfig& spawnConfig, int32_t lane);
    static void SpawnExtra(Frame& frame, const EnemySpawnConfig& spawnConfig, int32_t lane);
    static void ScheduleNext(Frame& frame, int32_t lane, Fixed usableTime, int32_t remainCount);
};

/// The extra health other lanes' actions gave a lane's enemies.
struct PvpEnemyHpBonusUtility {
    static Fixed Apply(const Frame& frame, int32_t lane, Fixed baseHp);
};
