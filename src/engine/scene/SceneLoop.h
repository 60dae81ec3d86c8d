#pragma once

#include <cstddef>

namespace Engine {

class Component;

namespace Detail {

/// The per-frame half of the scene: the queue of components waiting for `OnStart` and, for each frame callback, the
/// list of started components that get it. Installs itself into the frame loop on first use: starts, then
/// `OnUpdate`, as an Update system; `OnLateUpdate` as a LateUpdate system. A component enabled during a frame starts
/// at the next Update phase; one started during the frame's starts also gets that frame's `OnUpdate`. Each list keeps
/// the order in which its components were enabled; a component leaves a list once it has shown that it does not
/// override that callback.
class SceneLoop {
public:
    static void Enabled(Component& component);
    static void Disabled(Component& component);
    static void RunStarts();
    static void RunUpdates();
    static void RunLateUpdates();
    /// Puts back into the `OnLateUpdate` list a component that left it by calling the base `OnLateUpdate`; it is
    /// called again from the next late phase on (at the list's end) while it stays started and enabled.
    static void ResumeLateUpdate(Component& component);
    /// The same for `OnUpdate`: a component that has nothing to update for a while leaves the list by calling the base
    /// `OnUpdate` and comes back with this, called again from the next update phase on.
    static void ResumeUpdate(Component& component);
    /// Started, enabled components that are listed for at least one frame callback.
    static size_t UpdatingCount();

private:
    template <typename Call> static void RunPhase(int phase, bool Component::*skips, Call&& call);
    static void Resume(Component& component, int phase);
    static void Unlist(Component& component, int phase);
    static void Compact(int phase);
};

} // namespace Detail
} // namespace Engine
