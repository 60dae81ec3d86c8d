/*
 * Builds small, fixed stage configurations that tests can run through in little game time. The PvP
 * one starts from the co-op one, so a change to the waves, costs or skills there reaches both.
 * Both return a fresh value that a test may alter further, and what they leave unset keeps the
 * match's defaults.
 */
#pragma once

#include "MatchFixture.h"

/// Three short waves on two straight co-op paths; the last one a boss wave.
inline RuntimeConfig CoopStageConfig()
{
    RuntimeConfig config = Match::DefaultConfig();
    config.WaveStage = 7;
    config.WaveMaxWave = 3;
    config.WaveTimes = { Fixed::FromInt(10), Fixed::FromInt(10), Fixed::FromInt(12) };
    config.BossKillRemainingTime = Fixed::FromInt(2);
    config.SpawnPointAreaA = { Fixed::FromInt(0), Fixed::FromInt(10) };
    config.SpawnPointAreaB = { Fixed::FromInt(0), Fixed::FromInt(-10) };
    config.PathAreaA = { { Fixed::FromInt(5), Fixed::FromInt(10) }, { Fixed::FromInt(10), Fixed::FromInt(10) } };
    config.PathAreaB = { { Fixed::FromInt(5), Fixed::FromInt(-10) }, { Fixed::FromInt(10), Fixed::FromInt(-10) } };
    config.CaptainAttackRange = Fixed::FromInt(20);
    config.DefaultSummonCost = 10;
    config.SummonIncreaseCost = 2;
    config.EnemySkillConfigs
        = { { 110001, { Fixed::FromInt(2), Fixed::FromInt(1) } }, { 110005, { Fixed::FromInt(1) } } };
    // Waves count from 1: wave 2 gets enemy 102 with 20 HP and the one skill, wave 3 gets enemy
    // 103 with 30 HP as the boss.
    for (int wave = 1; wave <= 3; ++wave) {
        EnemySpawnConfig row;
        row.Wave = wave;
        row.EnemyIndex = 100 + wave;
        row.EnemyHp = Fixed::FromInt(10 * wave);
        row.EnemyGold = 2;
        row.Damage = 1;
        row.SpawnTerm = Fixed::FromInt(2);
        row.MoveSpeed = Fixed::FromInt(2);
        row.IsBoss = wave == 3;
        row.WaveStartGold = 5;
        row.EnemyCount = 4;
        if (wave == 2)
            row.EnemySkills = { 110005 };
        config.WaveSpawnConfigs.push_back(row);
    }
    return config;
}

/// The same waves on four PvP lanes of two waypoints each.
inline RuntimeConfig PvpStageConfig()
{
    RuntimeConfig config = CoopStageConfig();
    config.IsPvpMode = true;
    config.PvpMaxLife = 5;
    config.StartPvpBattlePoint = 50;
    config.PvpLaneCount = 4;
    config.PvpWaypointCount = 2;
    // Waypoints of all lanes lie in one flat list, two to a lane: lane 3 runs at y = 30 and owns
    // entries 6 and 7. The loop's bounds must agree with the lane and waypoint counts set above.
    for (int lane = 0; lane < 4; ++lane) {
        const Fixed y = Fixed::FromInt(lane * 10);
        config.PvpLaneSpawns.push_back({ Fixed::Zero(), y });
        config.PvpLaneWaypoints.push_back({ Fixed::FromInt(4), y });
        config.PvpLaneWaypoints.push_back({ Fixed::FromInt(8), y });
        config.CaptainSpawnPlayer0 = {};
    }
    return config;
}
