#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Task.h"

namespace Morvane::Template {

/// What a wave waits for before it starts.
class IWaveStartTrigger {
public:
    virtual ~IWaveStartTrigger() = default;
    virtual Engine::Task<> WaitForStartAsync(Engine::CancellationToken token) = 0;
};

} // namespace Morvane::Template
