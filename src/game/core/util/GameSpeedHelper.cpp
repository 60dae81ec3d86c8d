#include "game/core/util/GameSpeedHelper.h"

#include "engine/base/Time.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "lockstep/Runner.h"
#include "simulation/state/MatchGlobals.h"

#include <algorithm>
#include <utility>

namespace Morvane::Template {

float GameSpeedHelper::CurrentSpeed()
{
    const int64_t frame = Engine::Time::FrameCount();
    if (frame == _cachedFrameCount)
        return _cachedSpeed;
    float speed = 1.0f;
    // A match held at speed 0 (the tutorial's words over a stopped battle) holds its shots, timers and poses with
    // it: were they to run on, how long the player read would change the match.
    if (const Lockstep::Runner* game = QuantumViewFrame::RunningGame())
        if (const Lockstep::Frame* predicted = game->Predicted())
            speed = std::max(0.0f, static_cast<float>(::Globals(*predicted).GameSpeed.Raw) / 65536.0f);
    _cachedFrameCount = frame;
    _cachedSpeed = speed;
    return speed;
}

float GameSpeedHelper::DeltaTime()
{
    return Engine::Time::DeltaTime() * CurrentSpeed();
}

std::optional<double> GameSpeedHelper::MatchTime() noexcept
{
    if (const Lockstep::Frame* verified = QuantumViewFrame::Verified())
        return ::Globals(*verified).MatchElapsed.ToDouble();
    return std::nullopt;
}

bool GameSpeedHelper::IsPaused() noexcept
{
    return Engine::Time::TimeScale() == 0.0f;
}

namespace {

/// Steps at the first read of a frame, by that frame's game delta. A frame in which nobody reads it goes uncounted,
/// which no wait can tell: the waits on it read it at each run of the update phase, and one begun in a frame starts
/// counting from the next.
class SteppedGameClock final : public Engine::Clock {
public:
    double Now() const noexcept override
    {
        const int64_t frame = Engine::Time::FrameCount();
        if (frame != _frame) {
            _frame = frame;
            _now += static_cast<double>(GameSpeedHelper::DeltaTime());
        }
        return _now;
    }

private:
    mutable double _now = 0;
    mutable int64_t _frame = -1;
};

} // namespace

const Engine::Clock& GameSpeedHelper::GameClock() noexcept
{
    static const SteppedGameClock clock;
    return clock;
}

Engine::Detail::DelayWait GameSpeedHelper::DelayGameTime(float seconds, Engine::CancellationToken token)
{
    return Engine::Delay(seconds, GameClock(), std::move(token));
}

} // namespace Morvane::Template
