/*
 * Holds the settings of a match as plain data: map and wave tables, spawn points, starting
 * resources, costs and mode flags. Systems fetch the object through the frame's Config call and
 * branch on the flags while they run. Lists are indexed by wave, lane or position, so a reader has
 * to check the size before it indexes.
 */
#pragma once

#include "lockstep/SessionConfig.h"
#include "simulation/SimulationTypes.h"

#include <string>
#include <vector>

/// One wave of a stage: row w - 1 of `RuntimeConfig::WaveSpawnConfigs` is wave w.
struct EnemySpawnConfig {
    int32_t Wave = 0;
    int32_t EnemyIndex = 0;
    Fixed EnemyHp;
    int32_t EnemyGold = 0;
    int32_t MagicStone = 0;
    int32_t Damage = 0;
    Fixed SpawnTerm;
    int32_t EnemyCount = 0;
    Fixed MoveSpeed;
    bool IsBoss = false;
    int32_t WaveStartGold = 0;
    int32_t WaveStartMagic = 0;
    std::vector<int32_t> EnemySkills;
    bool RandomSpawn = false;
    std::vector<int32_t> RandomEnemyIndexPool;
    bool IsUnique = false;
};

/// Tuning values of one enemy skill.
struct EnemySkillConfig {
    int32_t SkillIndex = 0;
    std::vector<Fixed> Values;
};

/// The per-match settings, built by the client that starts the session; every client holds the same copy and the
/// simulation only reads it. The mode flags choose the match's systems once (see MatchDefinition).
class RuntimeConfig final : public Lockstep::SessionConfig {
public:
    static constexpr int32_t DungeonHeroAttackRangeMultiplier = 2;
    static constexpr int32_t PvpCaptainAttackRangeMultiplier = 5;

    int32_t RandomSeed() const override { return Seed; }

    int32_t Seed = 0;
    std::string Map;
    std::string SimulationConfig;
    std::string SystemsConfig;
    int32_t WaveStage = 0;
    int32_t WaveMaxWave = 0;
    std::vector<Fixed> WaveTimes;
    // Killing the wave's boss leaves at most this much of the wave. A raw value below 1 turns the
    // cut off, and idle mode ignores it.
    Fixed BossKillRemainingTime;
    // Outside PvP, bounties of lane 0 start at area B and those of lane 1 at area A.
    FixedVector2 SpawnPointAreaA;
    FixedVector2 SpawnPointAreaB;
    std::vector<FixedVector2> PathAreaA;
    std::vector<FixedVector2> PathAreaB;
    int32_t PvpLaneCount = 0;
    int32_t PvpWaypointCount = 0;
    // Indexed by zero-based lane; a bounty on a lane beyond the list starts at a default position.
    std::vector<FixedVector2> PvpLaneSpawns;
    std::vector<FixedVector2> PvpLaneWaypoints;
    std::vector<EnemySpawnConfig> WaveSpawnConfigs;
    int32_t MaxLife = 0;
    int32_t PvpMaxLife = 0;
    FixedVector2 CaptainSpawnPlayer0;
    FixedVector2 CaptainSpawnPlayer1;
    FixedVector2 CaptainSpawnPlayer2;
    FixedVector2 CaptainSpawnPlayer3;
    int32_t CaptainCommanderIdx = 0;
    // Base value. PvP multiplies it by PvpCaptainAttackRangeMultiplier when the captain is
    // created, so 3 becomes 15.
    Fixed CaptainAttackRange;
    int64_t StartCoin = 0;
    int64_t StartMagicStone = 0;
    int64_t StartPvpBattlePoint = 0;
    int32_t DefaultSummonCost = 0;
    int32_t SummonIncreaseCost = 0;
    // Copied into all four bounty slots at start, except in tutorial mode or when the raw value is
    // below 1.
    Fixed BountyInitialCooldown;
    bool IsTutorialMode = false;
    bool IsDungeonMode = false;
    bool IsBalanceTestMode = false;
    bool IsIdleMode = false;
    int32_t IdleStartWave = 0;
    bool IdleStartBossBlocked = false;
    int32_t IdleStartSpeedRate = 0;
    Fixed IdleRetryDelay;
    int32_t DungeonIdx = 0;
    bool IsPvpMode = false;
    int32_t PvpBotProfileSeed = 0;
    bool IsPentagramActive = false;
    std::vector<int32_t> PentagramBossWaves;
    std::vector<Fixed> PentagramRegenCoefficients;
    std::vector<int32_t> PentagramShamanIndices;
    std::vector<FixedVector2> PentagramShamanPositions;
    int32_t PentagramShamanHpPercent = 0;
    std::vector<EnemySkillConfig> EnemySkillConfigs;
};
