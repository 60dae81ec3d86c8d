#pragma once

#include "engine/base/Time.h"

namespace Engine {

/// Plays frames (`frame()`) until `done()` holds or `seconds` of unscaled time have passed; true when `done` held.
/// For programs that run the frame loop themselves, such as scripted drives and benchmarks.
template <typename Done, typename Frame> bool RunFramesUntil(Done&& done, double seconds, Frame&& frame)
{
    const double end = Time::UnscaledTime() + seconds;
    while (!done()) {
        if (Time::UnscaledTime() >= end)
            return false;
        frame();
    }
    return true;
}

} // namespace Engine
