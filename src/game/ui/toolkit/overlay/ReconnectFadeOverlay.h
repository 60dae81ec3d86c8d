#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/scene/Component.h"

#include <optional>

namespace Engine {
class Node;
}

namespace Morvane::Template {

/// The full-screen cover shown while a match is being re-established. The last one created answers the static
/// `Show` and `Hide`; a watchdog takes the cover away after 60 s of unscaled time if nobody hides it.
class ReconnectFadeOverlay final : public Engine::Component {
public:
    FIELDS(ReconnectFadeOverlay, _overlayRoot)

    static constexpr double WATCHDOG_TIMEOUT_SECONDS = 60.0;

    /// Shows the cover and restarts the watchdog; nothing without an overlay.
    static void Show();
    static void Hide();
    static bool IsShown();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void StartWatchdog();
    void CancelWatchdog();
    Engine::Task<> WatchdogAsync(Engine::CancellationToken token);

    static inline Engine::Ref<ReconnectFadeOverlay> _instance;
    Engine::Ref<Engine::Node> _overlayRoot;
    std::optional<Engine::CancellationSource> _watchdogCts;
};

} // namespace Morvane::Template
