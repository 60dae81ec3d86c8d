#pragma once

#include <cstddef>

namespace Engine {

class Component;

namespace Detail {

/// The per-frame half of the scene: the queue of components waiting for `OnStart` and the list of started ones that
/// get frame callbacks. Installs itself into the frame loop on first use: starts, then `OnUpdate`, as an Update
/// system; `OnLateUpdate` as a LateUpdate system. A component enabled during a frame starts at the next Update
/// phase; one started during the frame's starts also gets that frame's `OnUpdate`.
class SceneLoop {
public:
    static void Enabled(Component& component);
    static void Disabled(Component& component);
    static void RunStarts();
    static void RunUpdates();
    static void RunLateUpdates();
    static size_t UpdatingCount();

private:
    static void Compact();
};

} // namespace Detail
} // namespace Engine
