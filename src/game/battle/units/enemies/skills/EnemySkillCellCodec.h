#pragma once

#include <cstdint>
#include <glm/vec2.hpp>

namespace Morvane::Template {

/// Packs a board cell's grid position into one integer for the enemy-skill target command, each axis in 12 bits
/// offset by 2048 (coordinates from −2048 to 2047).
struct EnemySkillCellCodec {
    static constexpr int32_t OFFSET = 2048;
    static constexpr int32_t AXIS_BITS = 12;
    static constexpr int32_t AXIS_MASK = 4095;

    static constexpr int32_t Encode(glm::ivec2 cell)
    {
        return ((cell.x + OFFSET) << AXIS_BITS) | ((cell.y + OFFSET) & AXIS_MASK);
    }
    static constexpr glm::ivec2 Decode(int32_t packed)
    {
        return { ((packed >> AXIS_BITS) & AXIS_MASK) - OFFSET, (packed & AXIS_MASK) - OFFSET };
    }
};

} // namespace Morvane::Template
