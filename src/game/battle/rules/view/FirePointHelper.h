#pragma once

#include "engine/base/Ref.h"

#include <cstdint>
#include <glm/vec3.hpp>

namespace Engine {
class Node;
}

namespace Morvane::Template {

/// Team-aware fire points: the local player's units face up, the partner's face down, so a fire point authored
/// above a unit is mirrored below it for the other team.
class FirePointHelper final {
public:
    /// +1 in PvP. In co-op +1 for the zero-based slot 0 and -1 otherwise, the other way round when the view is
    /// mirrored.
    static float GetTeamDirectionY(int32_t playerIndex);
    /// The unit's world position when the fire point is missing or is the unit itself; else the fire point's X and
    /// Z with its height above the unit turned toward the team's direction.
    static glm::vec3 GetTeamAwareWorldPosition(
        const Engine::Ref<Engine::Node>& unit, const Engine::Ref<Engine::Node>& firePoint, int32_t playerIndex);
};

} // namespace Morvane::Template
