/*
 * Converts the world x and y of both waypoint lists when the component is created; moving the
 * nodes later does not change the cached points.
 */
#include "game/battle/units/enemies/path/EnemyPathData.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/core/util/DeterministicFP.h"

namespace Morvane::Template {
REGISTER_COMPONENT(EnemyPathData);

namespace {

std::vector<Lockstep::FixedVector2> ToFixed(const std::vector<Engine::Ref<Engine::Node>>& path)
{
    std::vector<Lockstep::FixedVector2> points;
    points.reserve(path.size());
    for (const Engine::Ref<Engine::Node>& waypoint : path) {
        // An unset waypoint is dropped, so later ones move up: with the second of four unset,
        // index 1 holds the third node.
        if (!waypoint)
            continue;
        const glm::vec3 position = waypoint->Position();
        points.push_back(DeterministicFP::FromVector2(position.x, position.y));
    }
    return points;
}

} // namespace

void EnemyPathData::OnCreate()
{
    _cachedAreaAPath = ToFixed(_areaAPath);
    _cachedAreaBPath = ToFixed(_areaBPath);
}

} // namespace Morvane::Template
