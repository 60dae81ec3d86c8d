#include "game/core/util/GameSpeedHelper.h"

#include "engine/base/Time.h"
#include "engine/base/Waits.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "lockstep/Runner.h"
#include "simulation/state/MatchGlobals.h"

#include <utility>

namespace Morvane::Template {

float GameSpeedHelper::CurrentSpeed()
{
    const int64_t frame = Engine::Time::FrameCount();
    if (frame == _cachedFrameCount)
        return _cachedSpeed;
    float speed = 1.0f;
    if (const Lockstep::Runner* game = QuantumViewFrame::RunningGame())
        if (const Lockstep::Frame* predicted = game->Predicted())
            speed = static_cast<float>(::Globals(*predicted).GameSpeed.Raw) / 65536.0f;
    if (!(speed > 0.0f))
        speed = 1.0f;
    _cachedFrameCount = frame;
    _cachedSpeed = speed;
    return speed;
}

float GameSpeedHelper::DeltaTime()
{
    return Engine::Time::DeltaTime() * CurrentSpeed();
}

namespace {

/// Counts game time down in the scheduler's own check, so a waiting task is resumed once, when it is due, rather
/// than every frame. Each frame's delta is taken at the same point of the update phase where a resumed task would
/// take it.
class GameTimeWait final : public Engine::Detail::Wait<GameTimeWait> {
public:
    GameTimeWait(float seconds, Engine::CancellationToken token) noexcept
        : Wait(std::move(token), Engine::FramePhase::Update)
        , _remaining(seconds)
    {
    }
    void OnSuspend() noexcept { _startFrame = Engine::Time::FrameCount(); }
    bool IsDue() override
    {
        // The frame it began in counts for nothing, whichever phase it began in.
        if (Engine::Time::FrameCount() <= _startFrame)
            return false;
        _remaining -= GameSpeedHelper::DeltaTime();
        return !(_remaining > 0.0f);
    }

private:
    float _remaining;
    int64_t _startFrame = 0;
};

} // namespace

Engine::Task<> GameSpeedHelper::DelayGameTime(float seconds, Engine::CancellationToken token)
{
    co_await GameTimeWait(seconds, std::move(token));
}

} // namespace Morvane::Template
