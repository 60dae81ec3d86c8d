#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Task.h"

#include <cstdint>

namespace Morvane::Template {

/// The running match's game speed, so that presentation timers and animations keep pace with the simulation. The
/// first read of a frame asks the simulation; later reads in that frame are served from the cache.
class GameSpeedHelper final {
public:
    /// Never 0 or below; 1 without a running match.
    static float CurrentSpeed();
    /// The engine's scaled frame delta times `CurrentSpeed`.
    static float DeltaTime();
    /// Completes after `seconds` of game time, at the earliest after one frame. A zero time scale holds it; the
    /// token's cancellation ends it with `Engine::OperationCanceled`.
    static Engine::Task<> DelayGameTime(float seconds, Engine::CancellationToken token = {});

private:
    static inline int64_t _cachedFrameCount = -1;
    static inline float _cachedSpeed = 1.0f;
};

} // namespace Morvane::Template
