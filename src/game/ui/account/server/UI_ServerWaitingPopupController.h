#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "game/ui/toolkit/popup/PopupBase.h"

#include <optional>

namespace Engine {
class Node;
}

namespace Morvane::Template {

/// `Popup_ServerWaiting`: shown while backend requests run. Its panel appears only after a short delay, so a quick
/// answer shows nothing, and it closes itself after a safety time-out unless its opener turns that off.
class UI_ServerWaitingPopupController final : public PopupBase {
    FIELDS(UI_ServerWaitingPopupController, _panelRoot, _timeoutSeconds, _panelShowDelaySeconds)

public:
    void DisableSafetyTimeout() { CancelWatch(); }
    void Setup() override { }
    void OnShow() override;
    void OnHide() override;

    void StartPanelDelay();
    void StartWatch();
    void CancelWatch();
    void CancelPanelDelay();
    Engine::Task<> ShowPanelDelayedAsync(Engine::CancellationToken token);
    Engine::Task<> WatchAsync(Engine::CancellationToken token);

private:
    Engine::Ref<Engine::Node> _panelRoot;
    float _timeoutSeconds = 25; // seconds, unscaled
    float _panelShowDelaySeconds = 0.3f; // seconds, unscaled
    std::optional<Engine::CancellationSource> _watchCts;
    std::optional<Engine::CancellationSource> _panelCts;
};

} // namespace Morvane::Template
