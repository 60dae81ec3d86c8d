/*
 * Scales a random point of the unit circle by the radius and adds it to the spot.
 */
#include "game/battle/skills/impl/ScatterPoint.h"

#include "engine/base/Random.h"

namespace Morvane::Template {

glm::vec3 ScatterPoint::Around(glm::vec3 spot, float radius)
{
    const auto p = Engine::Random::Shared().InsideUnitCircle();
    return { spot.x + p.x * radius, spot.y + p.y * radius, spot.z };
}

} // namespace Morvane::Template
