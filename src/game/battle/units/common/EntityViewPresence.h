#pragma once

#include "lockstep/EntityHandle.h"
#include "lockstep/Frame.h"

namespace Morvane::Template {

/// Whether a view that finished loading for `entity` must go back because the entity is gone. Only a frame without
/// the entity says so: a client that starts late in a new match hears the simulation's spawns while it catches up,
/// before the match shows any frame, and a view thrown away then would never stand.
inline bool IsEntityGone(const Lockstep::Frame* frame, Lockstep::EntityHandle entity)
{
    return frame && !frame->Exists(entity);
}

} // namespace Morvane::Template
