#pragma once

#include "engine/render/Geometry.h"
#include "engine/scene/Node.h"

#include <glm/vec2.hpp>

namespace Engine {

/// The 2D part of a node's world transform, the placement of what the node draws in its layer's space.
inline Affine2 NodePlacement(const Node& node)
{
    const glm::mat4& m = node.LocalToWorld();
    return { m[0][0], m[0][1], m[1][0], m[1][1], m[3][0], m[3][1] };
}

inline glm::vec2 NodePoint(const Node& node)
{
    const glm::mat4& m = node.LocalToWorld();
    return { m[3][0], m[3][1] };
}

} // namespace Engine
