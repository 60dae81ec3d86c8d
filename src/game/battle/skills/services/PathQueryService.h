#pragma once

#include "engine/base/Ref.h"
#include "lockstep/FixedVector2.h"

#include <glm/vec3.hpp>
#include <vector>

namespace Morvane::Template {

class IMapService;

/// Random points on the enemy path near a position, uniform over the length of path inside the circle, for skills
/// that place things on the path; and whether a point lies near the path.
class PathQueryService final {
public:
    struct SegmentInterval {
        int SegIndex = 0; // the segment's first point
        float T0 = 0.0f;
        float T1 = 0.0f;
        float Length = 0.0f; // view-space length of the part inside the circle
    };

    explicit PathQueryService(Engine::Ref<IMapService> mapService);

    glm::vec3 GetRandomPositionOnPath(int playerIndex);
    glm::vec3 GetRandomPositionOnPathInRange(int playerIndex, glm::vec3 center, float range);
    glm::vec3 GetRandomPositionOnPvpLanePathInRange(int lane, glm::vec3 center, float range);
    /// Where a skill places something on a player's path near `center`: within `range` of it, or within five times
    /// that on a PvP lane; `center` itself when there is no path.
    glm::vec3 GetPlacementPoint(int playerIndex, glm::vec3 center, float range);
    /// In simulation units.
    bool IsNearPath(glm::vec3 position, int playerIndex, float threshold) const;

    static glm::vec3 Lerp(glm::vec3 a, glm::vec3 b, float t) { return a + (b - a) * t; }
    static float PointToSegmentDistanceSqr(glm::vec3 p, glm::vec3 a, glm::vec3 b);
    static bool TryClipSegmentToCircle(glm::vec3 a, glm::vec3 b, glm::vec3 c, float r, float& t0, float& t1);

private:
    const std::vector<Lockstep::FixedVector2>* Path(int playerIndex) const;
    glm::vec3 Sample(
        const std::vector<Lockstep::FixedVector2>& points, size_t start, size_t count, glm::vec3 center, float range);

    Engine::Ref<IMapService> _mapService;
    std::vector<SegmentInterval> _intervalBuffer;
};

} // namespace Morvane::Template
