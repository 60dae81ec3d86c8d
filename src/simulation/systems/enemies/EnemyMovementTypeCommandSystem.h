#pragma once

#include "lockstep/System.h"
#include "simulation/SimulationTypes.h"

class RuntimeConfig;
class SetEnemyMovementTypeCommand;

/// Changes how an enemy walks; an enemy set to walk from the end offset is placed 10 units left of its path's end.
class EnemyMovementTypeCommandSystem final : public Lockstep::System {
public:
    static constexpr int32_t EndOffsetX = -10;

    const char* Name() const override { return "EnemyMovementTypeCommandSystem"; }
    void Update(Frame& frame) override;
    static void Apply(Frame& frame, const SetEnemyMovementTypeCommand& command);
    static void SnapToEndOffset(Frame& frame, EntityHandle target);
    /// The last point of the lane's PvP waypoints, or of the co-op area path.
    static bool TryGetLaneEndPoint(const RuntimeConfig& config, int32_t lane, FixedVector2& endPoint);
};
