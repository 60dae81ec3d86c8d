#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"

namespace Morvane::Template {

class UserDataManager;

/// Keeps the out-game economy honest: once the tutorial is cleared, a screen about to reveal a random result first
/// waits until the device is online and a forced save of the player data has succeeded, and reveals it only then.
class GachaNetworkGate final {
public:
    static constexpr double RECONNECT_POLL_SECONDS = 0.3;
    static constexpr double COMMIT_TIMEOUT_SECONDS = 15.0;

    /// The device reports no internet at all.
    static bool IsOffline();
    /// True once online, at once when it already is; false when cancelled. The waiting popup shows after a moment.
    static Engine::Task<bool> WaitOnlineAsync(Engine::CancellationToken token);
    /// While the tutorial is not cleared (and the developer tools did not skip it) nothing is saved first.
    static bool IsTutorialSaveGated(const Engine::Ref<UserDataManager>& userDataManager);
    /// True once a forced save succeeded, at once before the tutorial is cleared; false without a manager, on
    /// cancellation, and when a save fails or times out while online. A save that fails while offline is tried
    /// again once the device is back online. The waiting popup shows after a moment.
    static Engine::Task<bool> WaitOnlineAndCommitAsync(
        Engine::Ref<UserDataManager> userDataManager, Engine::CancellationToken token);
};

} // namespace Morvane::Template
