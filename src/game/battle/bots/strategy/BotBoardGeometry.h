#pragma once

#include "lockstep/FixedVector2.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Morvane::Template::BotBoardGeometry {

/// Where a perceived position lies on the board plane, in world units (presentation floats).
inline glm::vec2 ToPlane(const Lockstep::FixedVector2& position)
{
    return { static_cast<float>(position.X.ToDouble()), static_cast<float>(position.Y.ToDouble()) };
}

inline glm::vec2 ToPlane(const glm::vec3& position)
{
    return { position.x, position.y };
}

inline float PlanarDistance(const glm::vec2& a, const glm::vec2& b)
{
    return glm::distance(a, b);
}

} // namespace Morvane::Template::BotBoardGeometry
