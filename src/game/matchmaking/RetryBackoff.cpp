/*
 * Keeps a failure count and a real-time deadline; with a base delay of 2, successive failures set
 * waits of 2, 4 and 8 seconds.
 */
#include "game/matchmaking/RetryBackoff.h"

#include "engine/base/Time.h"

#include <cmath>

namespace Morvane::Template {

bool RetryBackoff::CanTry() const noexcept
{
    return _failureCount < _maxFailures && Engine::Time::RealTime() >= double(_nextTryAt);
}

void RetryBackoff::RecordFailure() noexcept
{
    ++_failureCount;
    _nextTryAt = float(Engine::Time::RealTime() + double(_baseDelaySeconds) * std::ldexp(1.0, _failureCount - 1));
}

} // namespace Morvane::Template
