#pragma once

#include <cstdint>

namespace Morvane::Template {

/// Round-trip times of the relay connection over the match, for the match analytics.
class IPingStatsService {
public:
    virtual bool HasSamples() const = 0;
    /// Milliseconds; 0 without samples.
    virtual int32_t AveragePing() const = 0;
    virtual int32_t MinPing() const = 0;
    virtual int32_t MaxPing() const = 0;
    virtual void StopSampling() = 0;

protected:
    ~IPingStatsService() = default;
};

} // namespace Morvane::Template
