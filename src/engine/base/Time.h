#pragma once

#include <cstdint>

namespace Engine {

/// A source of seconds for waits and time-outs. A clock must outlive every wait and source that uses it; the engine's
/// own clocks are static, and a game clock (one that runs at the battle's speed) should be too.
class Clock {
public:
    virtual double Now() const noexcept = 0;

protected:
    ~Clock() = default;
};

/// A clock that runs on scaled time at a speed of its own (a battle's game speed), stepped with the engine's clocks
/// at each frame's start. Unsafe: it must outlive the waits on it; make it static.
class SpeedClock final : public Clock {
public:
    SpeedClock();
    ~SpeedClock();
    SpeedClock(const SpeedClock&) = delete;
    SpeedClock& operator=(const SpeedClock&) = delete;

    double Now() const noexcept override { return _now; }
    /// This frame's scaled delta times the speed.
    float DeltaTime() const noexcept { return _delta; }
    float Speed() const noexcept { return _speed; }
    /// Takes effect from the next frame; a negative or NaN speed counts as 0.
    void SetSpeed(float speed) noexcept;
    void Reset() noexcept;

private:
    friend class Time;
    void Step(float scaledDelta) noexcept;

    double _now = 0;
    float _delta = 0;
    float _speed = 1;
};

/// The engine's clocks. Scaled and unscaled time step once a frame, at its start; real time runs on within a frame.
/// Everything that needs time asks here, so that a test can run on the virtual clock. Main thread only.
class Time {
public:
    /// Frames begun so far; 0 before the first.
    static int64_t FrameCount() noexcept;
    /// Seconds of this frame, times the time scale.
    static float DeltaTime() noexcept;
    /// Seconds of this frame, whatever the time scale.
    static float UnscaledDeltaTime() noexcept;
    /// Sums of the deltas above, as of this frame's start.
    static double ScaledTime() noexcept;
    static double UnscaledTime() noexcept;
    /// Seconds since the clocks were reset, at this instant.
    static double RealTime() noexcept;

    static float TimeScale() noexcept;
    /// 0 pauses scaled time; a negative or NaN scale counts as 0.
    static void SetTimeScale(float scale) noexcept;
    /// A longer frame (a stall, a breakpoint) counts as this long; 1/3 s by default.
    static void SetMaximumDeltaTime(float seconds) noexcept;

    static const Clock& Scaled() noexcept;
    static const Clock& Unscaled() noexcept;
    static const Clock& Real() noexcept;

    /// On the virtual clock real time stands still until `AdvanceVirtual` moves it.
    static void UseVirtualClock(bool on) noexcept;
    static bool IsVirtual() noexcept;
    static void AdvanceVirtual(double seconds) noexcept;

    /// Starts a frame: counts it and takes its deltas from real time. The frame loop calls it.
    static void BeginFrame() noexcept;
    /// Back to frame 0 with the default scale and maximum delta; the virtual setting stays.
    static void Reset() noexcept;
};

} // namespace Engine
