#include "game/core/channels/TimeEventChannel.h"

#include "engine/base/Time.h"

#include <cmath>

namespace Morvane::Template {

Engine::DateTime TimeEventChannel::GetNow() const
{
    // Whole milliseconds, halves away from zero, so the clock never shows a fraction the server did not send.
    const double elapsed = Engine::Time::RealTime() - _since;
    const auto milliseconds = static_cast<int64_t>(std::round(elapsed * 1000.0));
    return _timeStamp.AddTicks(milliseconds * Engine::DateTime::TicksPerMillisecond);
}

bool TimeEventChannel::TryGetNow(Engine::DateTime& now) const
{
    now = GetNow();
    return _isValid;
}

void TimeEventChannel::SetClock(const Engine::DateTime& timeStamp)
{
    _timeStamp = timeStamp;
    _since = Engine::Time::RealTime();
    _isValid = true;
}

} // namespace Morvane::Template
