#pragma once

#include <glm/vec2.hpp>

namespace Morvane::Template {

/// A push a hit could give its target; carried along, read by no battle rule.
struct KnockbackData {
    KnockbackData() = default;
    KnockbackData(glm::vec2 direction, float force, float duration)
        : Direction(direction)
        , Force(force)
        , Duration(duration)
    {
    }

    glm::vec2 Direction { 0, 0 };
    float Force = 0;
    float Duration = 0; // seconds
};

} // namespace Morvane::Template
