#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Waits.h"

#include <cstdint>
#include <optional>

namespace Morvane::Template {

/// The running match's game speed, so that presentation timers and animations keep pace with the simulation. The
/// first read of a frame asks the simulation; later reads in that frame are served from the cache.
class GameSpeedHelper final {
public:
    /// Never below 0; 0 while the match is held still, 1 without a running match.
    static float CurrentSpeed();
    /// The engine's scaled frame delta times `CurrentSpeed`.
    static float DeltaTime();
    /// A wait of `seconds` of game time, at the earliest one frame; to be awaited at once. A zero time scale holds
    /// it; the token's cancellation ends it with `Engine::OperationCanceled`.
    static Engine::Detail::DelayWait DelayGameTime(float seconds, Engine::CancellationToken token = {});
    /// Game time: the sum of `DeltaTime` over the frames in which it was read.
    static const Engine::Clock& GameClock() noexcept;
    /// The running match's own time, of its verified frame, in seconds; nothing without a running match. It stands
    /// with the game's speed and moves by whole ticks, which fall alike whatever the frame rate, the window, the
    /// language or how long the screens before took: what decides a command times itself on it.
    static std::optional<double> MatchTime() noexcept;
    /// The engine's scaled clock stands still: the game is paused, or held under a popup that stops it. The battle's
    /// picture stands with it, while an online match's simulation, on real time, goes on for its peers.
    static bool IsPaused() noexcept;

private:
    static inline int64_t _cachedFrameCount = -1;
    static inline float _cachedSpeed = 1.0f;
};

} // namespace Morvane::Template
