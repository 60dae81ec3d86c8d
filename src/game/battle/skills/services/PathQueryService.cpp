/*
 * Picks random points on enemy paths and tests how close a position is to one. The range queries
 * choose a point list, from the map service or from the PvP waypoints in the frame's config, and
 * pass it to Sample, which clips each segment to a circle and draws a point from the parts inside.
 * Clipping and returned points are in view space, while stored points and IsNearPath use
 * simulation space. Sample reuses one member buffer, so calls on the same object must not overlap.
 */
#include "game/battle/skills/services/PathQueryService.h"

#include "engine/base/Random.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/map/IMapService.h"
#include "game/battle/rules/view/ViewPositionHelper.h"
#include "game/battle/units/enemies/path/EnemyPathData.h"
#include "lockstep/Frame.h"
#include "simulation/state/RuntimeConfig.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace Morvane::Template {

namespace {

constexpr float MinTotalLength = 0.0001f;

// Raw values hold 16 fractional bits, so a raw 98304 becomes 1.5.
glm::vec3 ToSim(Lockstep::FixedVector2 point)
{
    return { static_cast<float>(point.X.Raw) / 65536.0f, static_cast<float>(point.Y.Raw) / 65536.0f, 0.0f };
}

glm::vec3 ToView(glm::vec3 sim)
{
    return ViewPositionHelper::QuantumToView(sim.x, sim.y);
}

} // namespace

PathQueryService::PathQueryService(Engine::Ref<IMapService> mapService)
    : _mapService(std::move(mapService))
{
}

// The result points into the map's path data; the methods here use it within the call and do not
// keep it.
const std::vector<Lockstep::FixedVector2>* PathQueryService::Path(int playerIndex) const
{
    if (!_mapService)
        return nullptr;
    const auto path = _mapService->CurrentPathData();
    if (!path)
        return nullptr;
    // Player 0 walks area B's path, everyone else area A's.
    return playerIndex == 0 ? &path->GetAreaBPathFP() : &path->GetAreaAPathFP();
}

glm::vec3 PathQueryService::GetRandomPositionOnPath(int playerIndex)
{
    const auto* points = Path(playerIndex);
    if (!points || points->size() < 2)
        return glm::vec3(0.0f);
    auto& random = Engine::Random::Shared();
    // Each segment is equally likely whatever its length, unlike in Sample. The range stops short
    // of the last point because `segment + 1` is read below.
    const auto segment = static_cast<size_t>(random.Range(0, static_cast<int32_t>(points->size()) - 1));
    const float t = random.Value();
    return ToView(Lerp(ToSim((*points)[segment]), ToSim((*points)[segment + 1]), t));
}

glm::vec3 PathQueryService::GetRandomPositionOnPathInRange(int playerIndex, glm::vec3 center, float range)
{
    const auto* points = Path(playerIndex);
    if (!points || points->size() < 2)
        return center;
    return Sample(*points, 0, points->size(), center, range);
}

glm::vec3 PathQueryService::GetRandomPositionOnPvpLanePathInRange(int lane, glm::vec3 center, float range)
{
    const Lockstep::Frame* frame = QuantumViewFrame::VerifiedOrPredicted();
    if (!frame || lane < 0)
        return center;
    // Lanes lie one after another in a single flat list, `count` points each. With a count of 4,
    // lane 2 uses indices 8 to 11, so the list needs at least 12 entries. The check is done in 64
    // bits so that the product cannot overflow an int.
    const auto& config = frame->Config<RuntimeConfig>();
    const auto& waypoints = config.PvpLaneWaypoints;
    const int64_t count = config.PvpWaypointCount;
    if (waypoints.empty() || count <= 1 || lane >= config.PvpLaneCount
        || (static_cast<int64_t>(lane) + 1) * count - 1 >= static_cast<int64_t>(waypoints.size()))
        return center;
    return Sample(waypoints, static_cast<size_t>(lane * count), static_cast<size_t>(count), center, range);
}

glm::vec3 PathQueryService::GetPlacementPoint(int playerIndex, glm::vec3 center, float range)
{
    if (ViewPositionHelper::IsPvpMode())
        return GetRandomPositionOnPvpLanePathInRange(playerIndex, center, range * 5.0f);
    return GetRandomPositionOnPathInRange(playerIndex, center, range);
}

// Needs `count` of at least 2, which both callers check; a count of 0 would wrap around in `count
// - 1`.
glm::vec3 PathQueryService::Sample(
    const std::vector<Lockstep::FixedVector2>& points, size_t start, size_t count, glm::vec3 center, float range)
{
    // The buffer only grows, so entries from `intervals` onwards may be left from an earlier call
    // and must not be read.
    if (_intervalBuffer.size() < count - 1)
        _intervalBuffer.resize(count - 1);
    size_t intervals = 0;
    float total = 0.0f;
    for (size_t j = 0; j + 1 < count; ++j) {
        const glm::vec3 a = ToView(ToSim(points[start + j]));
        const glm::vec3 b = ToView(ToSim(points[start + j + 1]));
        float t0 = 0.0f;
        float t1 = 0.0f;
        if (!TryClipSegmentToCircle(a, b, center, range, t0, t1))
            continue;
        const float length = glm::length(b - a) * (t1 - t0);
        _intervalBuffer[intervals++] = { static_cast<int>(start + j), t0, t1, length };
        total += length;
    }
    // The circle misses the path or merely touches it, leaving no length to draw from.
    if (intervals == 0 || total < MinTotalLength)
        return center;
    auto& random = Engine::Random::Shared();
    const float r = random.Value() * total;
    // Picks an interval in proportion to its length: with lengths 2 and 6, a draw of 3 passes the
    // first sum of 2 and stops at 8, the second interval. Starting from the last one keeps the
    // index valid if the loop ends without a pick.
    size_t chosen = intervals - 1;
    float sum = 0.0f;
    for (size_t i = 0; i < intervals; ++i) {
        sum += _intervalBuffer[i].Length;
        if (sum >= r) {
            chosen = i;
            break;
        }
    }
    const SegmentInterval& interval = _intervalBuffer[chosen];
    const float t = random.Range(interval.T0, interval.T1);
    const auto index = static_cast<size_t>(interval.SegIndex);
    return ToView(Lerp(ToSim(points[index]), ToSim(points[index + 1]), t));
}

// Solves |a + t(b - a) - c| = r for t, ignoring z. From (-2, 0) to (2, 0) with a circle of radius
// 1 at the origin, qa is 16, qb -16 and qc 3, so the roots are 0.25 and 0.75.
bool PathQueryService::TryClipSegmentToCircle(glm::vec3 a, glm::vec3 b, glm::vec3 c, float r, float& t0, float& t1)
{
    const glm::vec2 d { b.x - a.x, b.y - a.y };
    const glm::vec2 f { a.x - c.x, a.y - c.y };
    const float qa = glm::dot(d, d);
    const float qc = glm::dot(f, f) - r * r;
    // A segment this short is treated as a point; dividing by `qa` would blow up. Inside the
    // circle it counts as a hit of zero length.
    if (qa < 0.0001f) {
        t0 = t1 = 0.0f;
        return qc <= 0.0f;
    }
    const float qb = 2.0f * glm::dot(d, f);
    const float disc = qb * qb - 4.0f * qa * qc;
    if (disc < 0.0f)
        return false;
    const float root = std::sqrt(disc);
    const float r0 = std::clamp((-qb - root) / (2.0f * qa), 0.0f, 1.0f);
    const float r1 = std::clamp((-qb + root) / (2.0f * qa), 0.0f, 1.0f);
    t0 = std::min(r0, r1);
    t1 = std::max(r0, r1);
    // When the circle lies wholly beyond one end, both roots clamp to the same value and the
    // segment is rejected.
    return t1 > t0;
}

float PathQueryService::PointToSegmentDistanceSqr(glm::vec3 p, glm::vec3 a, glm::vec3 b)
{
    const glm::vec2 ab { b.x - a.x, b.y - a.y };
    const glm::vec2 ap { p.x - a.x, p.y - a.y };
    const float lengthSqr = glm::dot(ab, ab);
    if (lengthSqr < 0.0001f)
        return glm::dot(ap, ap);
    // Clamping keeps the nearest point on the segment rather than on the endless line through it.
    const float t = std::clamp(glm::dot(ap, ab) / lengthSqr, 0.0f, 1.0f);
    const glm::vec2 offset = ap - ab * t;
    return glm::dot(offset, offset);
}

bool PathQueryService::IsNearPath(glm::vec3 position, int playerIndex, float threshold) const
{
    const auto* points = Path(playerIndex);
    if (!points || points->size() < 2)
        return false;
    for (size_t i = 0; i + 1 < points->size(); ++i)
        if (PointToSegmentDistanceSqr(position, ToSim((*points)[i]), ToSim((*points)[i + 1])) <= threshold * threshold)
            return true;
    return false;
}

} // namespace Morvane::Template
