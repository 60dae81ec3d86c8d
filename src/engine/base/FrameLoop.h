#pragma once

#include "engine/base/Scheduler.h"

#include <functional>

namespace Engine {

/// Drives the engine one frame at a time, always in this order:
///   1. the clocks step (`Time::BeginFrame`);
///   2. work posted to the main thread runs (worker results among it);
///   3. for each phase, EarlyUpdate, Update, LateUpdate, PostLateUpdate: first the waits due at it resume, then the
///      systems of that phase run, by their order number (the scene's starts and frame callbacks are Update
///      systems, its late-frame callbacks LateUpdate ones; physics and input are EarlyUpdate);
///   4. destruction asked for during the frame happens (`Object::DestroyPending`).
/// Drawing follows `Step`, outside it. Main thread only; a system's exception is logged and ends only that system's
/// run for this frame.
class FrameLoop {
public:
    static void Step();
    /// Adds a system; the id removes it again. Systems with the same order run in the order they were added.
    static int AddSystem(FramePhase phase, int order, std::function<void()> system);
    static void RemoveSystem(int id);
    /// Ends everything in flight: pending destruction runs, suspended waits end cancelled, posted work runs.
    /// For quitting and between tests; the clocks are left alone.
    static void Shutdown();
};

} // namespace Engine
