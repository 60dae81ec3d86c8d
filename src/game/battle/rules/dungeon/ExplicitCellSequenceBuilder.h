#pragma once

#include "engine/base/Ref.h"

#include <glm/vec2.hpp>
#include <vector>

namespace Morvane::Template {

class MapCell;

/// Turns an authored list of grid positions into the cells of one board area, in the list's order.
class ExplicitCellSequenceBuilder final {
public:
    /// The area's cells at the listed positions, each at most once; captain spawn cells and positions without a
    /// cell are skipped, and of two cells on one position the first counts.
    static std::vector<Engine::Ref<MapCell>> Build(
        const std::vector<Engine::Ref<MapCell>>& areaCells, const std::vector<glm::ivec2>& gridSequence);
};

} // namespace Morvane::Template
