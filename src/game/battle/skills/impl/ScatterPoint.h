#pragma once

#include <glm/vec3.hpp>

namespace Morvane::Template {

/// A random point of the board around a spot, as the strikes that scatter their shots pick them.
class ScatterPoint final {
public:
    /// Uniform in the disc of `radius` about `spot`, at the spot's depth.
    static glm::vec3 Around(glm::vec3 spot, float radius);
};

} // namespace Morvane::Template
