/*
 * Turns a road of fixed-point simulation points into view points and offers two helpers for
 * walking it: the nearest index and a step that turns back at the ends. PvP lanes are cut from one
 * flat array in the configuration; other modes read the map's path. When any source on the way is
 * absent, the list stays empty.
 */
#include "game/battle/projectiles/EnemyLanePath.h"

#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/map/IMapService.h"
#include "game/battle/rules/view/ViewPositionHelper.h"
#include "game/battle/units/enemies/path/EnemyPathData.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "lockstep/Frame.h"
#include "simulation/state/RuntimeConfig.h"

#include <glm/geometric.hpp>

namespace Morvane::Template::EnemyLanePath {
namespace {

glm::vec3 ToView(Lockstep::FixedVector2 point)
{
    // The raw number has 16 fractional bits: 98304 / 65536 = 1.5.
    return ViewPositionHelper::QuantumToView(
        static_cast<float>(point.X.Raw) / 65536.0f, static_cast<float>(point.Y.Raw) / 65536.0f);
}

void BuildPvpLaneWaypoints(int lane, std::vector<glm::vec3>& points)
{
    const Lockstep::Frame* frame = QuantumViewFrame::VerifiedOrPredicted();
    if (!frame)
        return;
    const auto& config = frame->Config<RuntimeConfig>();
    const int64_t n = config.PvpWaypointCount;
    // Lanes lie one after another, n points each: with n = 3, lane 1 uses entries 3 to 5, so the
    // array needs at least 6. Checking the last entry first means a lane is added whole or not at
    // all.
    if (lane < 0 || n <= 1 || lane >= config.PvpLaneCount
        || lane * n + n - 1 >= static_cast<int64_t>(config.PvpLaneWaypoints.size()))
        return;
    for (int64_t i = 0; i < n; ++i)
        points.push_back(ToView(config.PvpLaneWaypoints[static_cast<size_t>(lane * n + i)]));
}

} // namespace

void Build(int playerIndex, std::vector<glm::vec3>& points)
{
    points.clear();
    if (ViewPositionHelper::IsPvpMode()) {
        BuildPvpLaneWaypoints(playerIndex, points);
        return;
    }
    const auto* locator = SceneServiceLocator::Instance();
    const auto map = locator ? locator->Get<IMapService>() : Engine::Ref<IMapService>();
    const auto path = map ? map->CurrentPathData() : Engine::Ref<EnemyPathData>();
    if (!path)
        return;
    const auto& road = playerIndex == 0 ? path->GetAreaBPathFP() : path->GetAreaAPathFP();
    if (road.size() <= 1)
        return;
    for (const auto& point : road)
        points.push_back(ToView(point));
}

int32_t NearestIndex(const std::vector<glm::vec3>& points, glm::vec3 position)
{
    int32_t nearest = 0;
    float best = 0.0f;
    for (size_t i = 0; i < points.size(); ++i) {
        const glm::vec3 offset = points[i] - position;
        const float distance = glm::dot(offset, offset);
        // The first point sets the starting distance, so the initial 0 never counts as a match.
        if (i == 0 || distance < best) {
            best = distance;
            nearest = static_cast<int32_t>(i);
        }
    }
    return nearest;
}

// Needs at least two points, since turning at the end of a single one would give index -1. With
// four points the indices run 0, 1, 2, 3, 2, 1, 0, 1, so an end isn't visited twice in a row.
void PingPong(int32_t& index, int32_t& direction, int32_t count)
{
    index += direction;
    if (index >= count) {
        direction = -1;
        index = count - 2;
    } else if (index < 0) {
        direction = 1;
        index = 1;
    }
}

} // namespace Morvane::Template::EnemyLanePath
