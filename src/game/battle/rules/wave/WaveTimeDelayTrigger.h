#pragma once

#include "engine/base/Object.h"
#include "game/battle/rules/wave/IWaveStartTrigger.h"

namespace Morvane::Template {

/// Starts a wave after a number of seconds on the scaled clock, so that a paused battle does not count them.
class WaveTimeDelayTrigger final : public Engine::Object, public IWaveStartTrigger {
public:
    explicit WaveTimeDelayTrigger(float seconds)
        : _seconds(seconds)
    {
    }

    Engine::Task<> WaitForStartAsync(Engine::CancellationToken token) override;

private:
    float _seconds;
};

} // namespace Morvane::Template
