/*
 * Keeps the engine's time in one static state that the clocks read. `BeginFrame` measures the real
 * time since the last frame, caps and scales it, adds it to the sums and then steps the registered
 * speed clocks. Real time comes from the steady clock or, in virtual mode, from a counter moved by
 * hand. Nothing here locks.
 */
#include "engine/base/Time.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace Engine {
namespace {

struct State {
    std::chrono::steady_clock::time_point realStart = std::chrono::steady_clock::now();
    bool isVirtual = false;
    double virtualNow = 0;
    int64_t frameCount = 0;
    double lastFrameReal = 0;
    float delta = 0;
    float unscaledDelta = 0;
    double scaledTime = 0;
    double unscaledTime = 0;
    float timeScale = 1;
    float maximumDelta = 1.0f / 3.0f;
};

State& S() noexcept
{
    static State state;
    return state;
}

std::vector<SpeedClock*>& SpeedClocks()
{
    // Built on first use, so a static `SpeedClock` elsewhere can register before `main`. The
    // vector is complete before that clock's constructor ends, so it also outlives the clock's
    // destructor.
    static std::vector<SpeedClock*> clocks;
    return clocks;
}

struct ScaledClock final : Clock {
    double Now() const noexcept override { return S().scaledTime; }
};
struct UnscaledClock final : Clock {
    double Now() const noexcept override { return S().unscaledTime; }
};
struct RealClock final : Clock {
    double Now() const noexcept override { return Time::RealTime(); }
};

} // namespace

SpeedClock::SpeedClock()
{
    SpeedClocks().push_back(this);
}

SpeedClock::~SpeedClock()
{
    std::erase(SpeedClocks(), this);
}

void SpeedClock::SetSpeed(float speed) noexcept
{
    // NaN needs its own test, since `NaN < 0` is false.
    _speed = std::isnan(speed) || speed < 0 ? 0.0f : speed;
}

void SpeedClock::Reset() noexcept
{
    // The speed and the registration stay as they were.
    _now = 0;
    _delta = 0;
}

void SpeedClock::Step(float scaledDelta) noexcept
{
    _delta = scaledDelta * _speed;
    _now += _delta;
}

int64_t Time::FrameCount() noexcept
{
    return S().frameCount;
}
float Time::DeltaTime() noexcept
{
    return S().delta;
}
float Time::UnscaledDeltaTime() noexcept
{
    return S().unscaledDelta;
}
double Time::ScaledTime() noexcept
{
    return S().scaledTime;
}
double Time::UnscaledTime() noexcept
{
    return S().unscaledTime;
}

double Time::RealTime() noexcept
{
    const State& s = S();
    if (s.isVirtual)
        return s.virtualNow;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - s.realStart).count();
}

float Time::TimeScale() noexcept
{
    return S().timeScale;
}

void Time::SetTimeScale(float scale) noexcept
{
    S().timeScale = std::isnan(scale) || scale < 0 ? 0.0f : scale;
}

void Time::SetMaximumDeltaTime(float seconds) noexcept
{
    // A bad value leaves the old cap in place; a cap of 0 would stop frame time.
    if (!std::isnan(seconds) && seconds > 0)
        S().maximumDelta = seconds;
}

const Clock& Time::Scaled() noexcept
{
    static const ScaledClock clock;
    return clock;
}

const Clock& Time::Unscaled() noexcept
{
    static const UnscaledClock clock;
    return clock;
}

const Clock& Time::Real() noexcept
{
    static const RealClock clock;
    return clock;
}

void Time::UseVirtualClock(bool on) noexcept
{
    State& s = S();
    if (s.isVirtual == on)
        return;
    // Real time carries on from where it stood, so no frame sees it jump.
    const double now = RealTime();
    s.isVirtual = on;
    if (on)
        s.virtualNow = now;
    else
        s.realStart = std::chrono::steady_clock::now()
            - std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(now));
}

bool Time::IsVirtual() noexcept
{
    return S().isVirtual;
}

void Time::AdvanceVirtual(double seconds) noexcept
{
    // Has no lasting effect in real mode: switching to virtual overwrites the counter.
    if (seconds > 0)
        S().virtualNow += seconds;
}

void Time::BeginFrame() noexcept
{
    State& s = S();
    const double now = RealTime();
    const double elapsed = std::max(0.0, now - s.lastFrameReal);
    s.lastFrameReal = now;
    // The excess over the cap is dropped, not carried over, as `lastFrameReal` has already moved
    // on. A 2 s stall with a cap of 1/3 counts as 1/3 s, and at scale 0.5 `delta` is 1/6 s.
    s.unscaledDelta = static_cast<float>(std::min(elapsed, static_cast<double>(s.maximumDelta)));
    s.delta = s.unscaledDelta * s.timeScale;
    s.unscaledTime += s.unscaledDelta;
    s.scaledTime += s.delta;
    ++s.frameCount;
    for (SpeedClock* clock : SpeedClocks())
        clock->Step(s.delta);
}

void Time::Reset() noexcept
{
    State& s = S();
    const bool isVirtual = s.isVirtual;
    // Also restarts real time at 0, but leaves the speed clocks' own times alone.
    s = State();
    s.isVirtual = isVirtual;
}

} // namespace Engine
