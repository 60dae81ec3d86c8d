#pragma once

#include "engine/base/Object.h"
#include "engine/tween/Ease.h"

#include <cstddef>
#include <cstdint>

namespace Engine {

class Tween;

/// Runs every live top-level tween once a frame, as an Update system after the scene's frame callbacks, and kills
/// them by target. Tweens made during its run first move at the next frame. Unsafe: main thread only; static state,
/// one per process.
class TweenManager final {
public:
    /// Room reserved for this many tweens and sequences at once; more still run, with one warning.
    static void SetCapacity(size_t tweens, size_t sequences);
    static size_t TweenCapacity();

    /// The ease of new tweens (OutQuad); sequences start Linear.
    static Ease DefaultEase();

    /// Kills every tween (and sequence) whose target is `target`; with `complete`, each first jumps to its end and
    /// completes. Returns how many died.
    static int Kill(const Object& target, bool complete = false);
    /// Completes every tween of `target` that can complete; returns how many did.
    static int Complete(const Object& target);
    static int KillAll(bool complete = false);
    /// Live top-level tweens and sequences.
    static size_t ActiveCount();
    static size_t TweensOf(const Object& target);

    /// Moves every tween by this frame's time; the frame loop calls it.
    static void Update();
    /// Starts running a tween made by hand (`Tweens` calls it for its own).
    static void Add(Tween& tween);

private:
    friend class Tween;
    /// The number of the pass that `Update` is running, counted from 1; 0 between passes.
    static uint64_t PassUnderWay();
};

} // namespace Engine
