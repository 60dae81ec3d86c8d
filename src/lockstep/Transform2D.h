#pragma once

#include "lockstep/FieldVisitor.h"

namespace Lockstep {

/// The engine's 2D transform component. A game registers it first in its schema, as component kind 0.
struct Transform2D {
    static constexpr int32_t Kind = 0;

    FixedVector2 Position;
    Fixed Rotation;

    void Visit(FieldVisitor& visitor)
    {
        LOCKSTEP_FIELD(visitor, Position);
        LOCKSTEP_FIELD(visitor, Rotation);
    }
};

} // namespace Lockstep
