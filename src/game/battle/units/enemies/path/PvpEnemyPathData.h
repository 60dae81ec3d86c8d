#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "lockstep/FixedVector2.h"

#include <cstdint>
#include <vector>

namespace Engine {
class Node;
}

namespace Morvane::Template {

/// A PvP map's lanes: one enemy spawn point per lane and one waypoint list per lane, every lane with the same count,
/// converted once to simulation fixed point. The waypoints are authored lane-major in one list (lane 0's first), so
/// that lane l's i-th waypoint is entry l × WaypointCount + i. A map is a PvP map exactly when it carries one.
class PvpEnemyPathData final : public Engine::Component {
    FIELDS(PvpEnemyPathData, _laneSpawns, _laneWaypoints)

public:
    int32_t LaneCount() const noexcept { return _laneCount; }
    int32_t WaypointCount() const noexcept { return _waypointCount; }
    const std::vector<Lockstep::FixedVector2>& GetSpawnsFP() const noexcept { return _cachedSpawns; }
    const std::vector<Lockstep::FixedVector2>& GetFlatWaypointsFP() const noexcept { return _cachedFlatWaypoints; }
    /// Unchecked: callers keep lane below `LaneCount` and i below `WaypointCount`.
    Lockstep::FixedVector2 GetSpawn(int32_t lane) const { return _cachedSpawns[size_t(lane)]; }
    Lockstep::FixedVector2 GetWaypoint(int32_t lane, int32_t i) const
    {
        return _cachedFlatWaypoints[size_t(lane) * size_t(_waypointCount) + size_t(i)];
    }

protected:
    void OnCreate() override;

private:
    void CacheLanes();

    std::vector<Engine::Ref<Engine::Node>> _laneSpawns;
    std::vector<Engine::Ref<Engine::Node>> _laneWaypoints;
    std::vector<Lockstep::FixedVector2> _cachedSpawns;
    std::vector<Lockstep::FixedVector2> _cachedFlatWaypoints;
    int32_t _laneCount = 0;
    int32_t _waypointCount = 0;
};

} // namespace Morvane::Template
