#pragma once

#include "engine/base/Object.h"
#include "engine/base/Task.h"

#include <cstdint>
#include <functional>

namespace Morvane::Template {

/// Tells a match whose simulation advances from one that stalls: after a second of grace it watches the verified
/// frame twice a second, in unscaled time, and reports progress as soon as it moved 30 frames (or the match was
/// marked ended), or a stall with the first and the last frame number once the time-out ran out.
class SimulationProgressWatcher final : public Engine::Object {
public:
    static constexpr double INITIAL_DELAY_SECONDS = 1.0;
    static constexpr int32_t POLL_INTERVAL_MS = 500;
    static constexpr int32_t MIN_FRAME_PROGRESS = 30;

    /// Once per watcher; later calls do nothing. A cancellation ends the watch silently.
    void Begin(double timeoutSeconds, std::function<void(int32_t, int32_t)> onStalled,
        std::function<void()> onProgressed, Engine::CancellationToken cancellation);

private:
    Engine::Task<> Watch(double timeoutSeconds, std::function<void(int32_t, int32_t)> onStalled,
        std::function<void()> onProgressed, Engine::CancellationToken cancellation);

    bool _begun = false;
};

} // namespace Morvane::Template
