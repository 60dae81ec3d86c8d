#pragma once

#include "lockstep/EntityHandle.h"

#include <cstdint>

namespace Morvane::Template {

/// Left/right facing of units. The deterministic form compares raw simulation positions of the predicted frame, so
/// every client turns a unit the same way.
class FacingHelper final {
public:
    /// +1 when the target stands right of the unit, -1 left of it; 0 at the same X, for a null entity, without a
    /// running game or predicted frame, or when either entity has no 2D transform.
    static int32_t ComputeDeterministicX(Lockstep::EntityHandle self, Lockstep::EntityHandle target);
    /// +1 when toX > fromX, -1 when toX < fromX, else 0.
    static int32_t ComputeDirectionX(float fromX, float toX);
};

} // namespace Morvane::Template
