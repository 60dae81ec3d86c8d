#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Task.h"

namespace Morvane::Template {

/// Holds back the reveal of a random result until the device is online again.
class GachaNetworkGate final {
public:
    static constexpr double RECONNECT_POLL_SECONDS = 0.3;
    static constexpr double COMMIT_TIMEOUT_SECONDS = 15.0;

    /// The device reports no internet at all.
    static bool IsOffline();
    /// True once online, at once when it already is; false when cancelled. The waiting popup shows after a moment.
    static Engine::Task<bool> WaitOnlineAsync(Engine::CancellationToken token);
};

} // namespace Morvane::Template
