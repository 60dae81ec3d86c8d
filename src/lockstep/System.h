#pragma once

#include "lockstep/EntityHandle.h"

#include <cstdint>

namespace Lockstep {

class Frame;

/// One step of the game's tick. Systems run in a fixed order and keep no match state of their own: everything
/// lives in the frame, so that a tick can be rolled back and simulated again.
class System {
public:
    virtual ~System() = default;
    virtual const char* Name() const = 0;
    /// Once, in system order, before the first tick.
    virtual void OnInit(Frame& frame) { }
    /// Every tick, in system order.
    virtual void Update(Frame& frame) { }
    /// When a player joins; `player` is the zero-based player number.
    virtual void OnPlayerAdded(Frame& frame, int32_t player) { }
    /// When a component of `kind` leaves `entity`; the component can still be read.
    virtual void OnComponentRemoved(Frame& frame, EntityHandle entity, int32_t kind) { }
};

} // namespace Lockstep
