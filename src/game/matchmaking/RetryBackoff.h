#pragma once

#include <cstdint>

namespace Morvane::Template {

/// An exponential back-off gate: after the n-th failure the next try waits `baseDelaySeconds` × 2^(n−1) of real
/// time, and after `maxFailures` failures no try is allowed until `Reset`.
class RetryBackoff final {
public:
    RetryBackoff(float baseDelaySeconds, int32_t maxFailures) noexcept
        : _baseDelaySeconds(baseDelaySeconds)
        , _maxFailures(maxFailures)
    {
    }

    bool CanTry() const noexcept;
    int32_t FailureCount() const noexcept { return _failureCount; }
    int32_t MaxFailures() const noexcept { return _maxFailures; }
    void RecordFailure() noexcept;
    void Reset() noexcept
    {
        _failureCount = 0;
        _nextTryAt = 0;
    }

private:
    float _baseDelaySeconds;
    int32_t _maxFailures;
    int32_t _failureCount = 0;
    float _nextTryAt = 0; // real seconds since the application started
};

} // namespace Morvane::Template
