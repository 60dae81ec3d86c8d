#pragma once

#include "engine/base/Task.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/battle/rules/flow/IPingStatsService.h"

#include <cstdint>

namespace Morvane::Template {

/// Samples the round-trip time of the running session's relay connection once a second of real time.
class PingMonitor final : public Engine::Component, public IPingStatsService {
    FIELDS(PingMonitor)

public:
    static constexpr int32_t SAMPLE_INTERVAL_MS = 1000;
    static constexpr int32_t INVALID_PING_THRESHOLD = 9999;

    bool HasSamples() const override { return _count > 0; }
    int32_t AveragePing() const override { return _count > 0 ? int32_t(_sum / _count) : 0; }
    int32_t MinPing() const override { return _count > 0 ? _min : 0; }
    int32_t MaxPing() const override { return _count > 0 ? _max : 0; }
    void StopSampling() override { _stopped = true; }
    /// Counts a sample of 1 to 9998 ms; 0 (no connection) and 9999 or more are ignored.
    void AddSample(int32_t ping);

protected:
    void OnStart() override;

private:
    Engine::Task<> SampleLoop();

    int64_t _sum = 0;
    int32_t _count = 0;
    int32_t _min = 0;
    int32_t _max = 0;
    bool _stopped = false;
};

} // namespace Morvane::Template
