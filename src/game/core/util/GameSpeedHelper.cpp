#include "game/core/util/GameSpeedHelper.h"

#include "engine/base/Time.h"
#include "engine/base/Waits.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "lockstep/Runner.h"
#include "simulation/state/MatchGlobals.h"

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

Engine::Task<> GameSpeedHelper::DelayGameTime(float seconds, Engine::CancellationToken token)
{
    co_await Engine::NextFrame(token);
    float remaining = seconds - DeltaTime();
    while (remaining > 0.0f) {
        co_await Engine::NextFrame(token);
        remaining -= DeltaTime();
    }
}

} // namespace Morvane::Template
