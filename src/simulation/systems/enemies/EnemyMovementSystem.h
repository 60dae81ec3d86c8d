#pragma once

#include "lockstep/System.h"
#include "simulation/SimulationTypes.h"

#include <vector>

struct EnemyComponent;

/// Walks the co-op enemies along their area's path (or straight to its goal), counts spawn, slow and stun timers
/// down, and takes the shared lives when an enemy reaches the goal.
class EnemyMovementSystem final : public Lockstep::System {
public:
    static constexpr Fixed WaypointThreshold = Fixed::FromDecimal("0.01");
    static constexpr Fixed MaxSlowRate = Fixed::FromDecimal("0.9");

    const char* Name() const override { return "EnemyMovementSystem"; }
    void Update(Frame& frame) override;

    /// The path an enemy of the slot walks: area B for slot 0, area A for any other.
    static const std::vector<FixedVector2>& PathOf(const Frame& frame, int32_t playerIndex);
    /// One step toward `target` at the enemy's slowed speed.
    static void StepToward(
        Transform2D& transform, const EnemyComponent& enemy, FixedVector2 target, Fixed extraSlow, Fixed dt);
    /// Whether a skilled enemy stops before the goal at this squared distance; starts its channel on the first tick.
    static bool TryHoldBeforeGoal(Frame& frame, EntityHandle entity, Fixed distanceSqr);
    static void ReachGoal(Frame& frame, EntityHandle entity);
    /// Counts a slow down; at its end the slow is cleared and announced as a slow debuff with zero values.
    static void UpdateSlowTimer(Frame& frame, EntityHandle entity, EnemyComponent& enemy, Fixed dt);
    /// Counts a spawning enemy's entrance down; at its end the enemy starts to move.
    static void UpdateSpawnTimer(EnemyComponent& enemy, Fixed dt);
    /// Counts a stun down; at its end the enemy moves again and its release is announced.
    static void UpdateStunTimer(Frame& frame, EntityHandle entity, EnemyComponent& enemy, Fixed dt);
};
