#pragma once

#include "lockstep/System.h"
#include "simulation/SimulationTypes.h"

struct EnemySpawnConfig;

/// The co-op spawn cycle: player 0's enemy, player 1's half a second later, repeating every spawn term until 3 s
/// before the wave ends. Its enemy creation serves every spawner.
class EnemySpawnSystem : public Lockstep::System {
public:
    static constexpr Fixed SPAWN_STOP_BEFORE_END = Fixed::FromDecimal("3");
    static constexpr Fixed PLAYER2_SPAWN_OFFSET = Fixed::Half();
    static constexpr Fixed InitialSpawnTimer = Fixed::FromDecimal("0.3");

    const char* Name() const override { return "EnemySpawnSystem"; }
    void Update(Frame& frame) override;

    /// One enemy of the row for slot 0 or 1, at its area; nothing when the area has no path.
    static void SpawnEnemy(Frame& frame, const EnemySpawnConfig& config, int32_t playerIndex);
    static EntityHandle CreateEnemyEntity(
        Frame& frame, const EnemySpawnConfig& config, int32_t playerIndex, FixedVector2 spawnPos);
    static int32_t ResolveEnemyIndex(Frame& frame, const EnemySpawnConfig& config);

protected:
    static void RunCoopCycle(Frame& frame);
};

/// A dungeon wave has one enemy, created once the spawn term has passed.
class DungeonRetakeEnemySpawnSystem final : public EnemySpawnSystem {
public:
    const char* Name() const override { return "DungeonRetakeEnemySpawnSystem"; }
    void Update(Frame& frame) override;
};

/// The sandbox: dummies on request, then the co-op cycle.
class BalanceTestDummySpawnSystem final : public EnemySpawnSystem {
public:
    /// Dummies one command may create; a larger count would exhaust every client's memory alike.
    static constexpr int32_t MaxDummiesPerCommand = 500;

    const char* Name() const override { return "BalanceTestDummySpawnSystem"; }
    void Update(Frame& frame) override;
};

/// An idle wave has exactly its row's enemy count, one per spawn term, all for slot 0.
class IdleEnemySpawnSystem final : public EnemySpawnSystem {
public:
    const char* Name() const override { return "IdleEnemySpawnSystem"; }
    void Update(Frame& frame) override;
};
