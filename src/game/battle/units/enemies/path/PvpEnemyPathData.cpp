/*
 * Caches the lanes' nodes as fixed-point positions at creation, deriving the lane count from the
 * spawns and the waypoint count from the division between them.
 */
#include "game/battle/units/enemies/path/PvpEnemyPathData.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/core/util/DeterministicFP.h"

namespace Morvane::Template {
REGISTER_COMPONENT(PvpEnemyPathData);

namespace {

Lockstep::FixedVector2 ToFixed(const Engine::Ref<Engine::Node>& node)
{
    // An unset node still fills its entry, as skipping it would shift the index of every later
    // waypoint.
    if (!node)
        return {};
    const glm::vec3 position = node->Position();
    return DeterministicFP::FromVector2(position.x, position.y);
}

} // namespace

void PvpEnemyPathData::OnCreate()
{
    CacheLanes();
}

void PvpEnemyPathData::CacheLanes()
{
    _laneCount = static_cast<int32_t>(_laneSpawns.size());
    // Leftovers are ignored: 3 lanes with 14 waypoints give 4 each, and the last 2 are not cached.
    _waypointCount = _laneCount > 0 ? static_cast<int32_t>(_laneWaypoints.size()) / _laneCount : 0;
    _cachedSpawns.clear();
    for (const Engine::Ref<Engine::Node>& spawn : _laneSpawns)
        _cachedSpawns.push_back(ToFixed(spawn));
    _cachedFlatWaypoints.clear();
    for (size_t i = 0; i < size_t(_laneCount) * size_t(_waypointCount); ++i)
        _cachedFlatWaypoints.push_back(ToFixed(_laneWaypoints[i]));
}

} // namespace Morvane::Template
