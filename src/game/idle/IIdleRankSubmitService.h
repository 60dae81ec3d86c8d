#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Task.h"

#include <cstdint>

namespace Morvane::Template {

enum class EIdleSubmitResult : int32_t { Skipped = 0, Synced = 1, SeasonChanged = 2, Failed = 3, SeasonClosed = 4 };

/// Sends the idle ranking score when the local best beats the backend's, and takes the backend's answer back.
class IIdleRankSubmitService {
public:
    /// A backend error or a cancellation faults the task.
    virtual Engine::Task<EIdleSubmitResult> SubmitAsync(Engine::CancellationToken cancellation) = 0;

protected:
    ~IIdleRankSubmitService() = default;
};

} // namespace Morvane::Template
