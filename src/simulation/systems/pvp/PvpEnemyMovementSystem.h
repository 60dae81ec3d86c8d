#pragma once

#include "lockstep/System.h"
#include "simulation/SimulationTypes.h"

struct EnemyComponent;

/// Walks each PvP lane's enemies along the lane's waypoints; only the lane's own slows act on them, and an enemy
/// at the goal costs the lane its lives.
class PvpEnemyMovementSystem final : public Lockstep::System {
public:
    static constexpr Fixed WaypointThreshold = Fixed::FromDecimal("0.01");
    static constexpr Fixed MaxSlowRate = Fixed::FromDecimal("0.9");
    static constexpr int32_t LANE_COUNT = 4;

    const char* Name() const override { return "PvpEnemyMovementSystem"; }
    void Update(Frame& frame) override;

    static Fixed GetLaneSlowRate(const Frame& frame, int32_t lane);
    static void ReachGoal(Frame& frame, EntityHandle entity);
};
