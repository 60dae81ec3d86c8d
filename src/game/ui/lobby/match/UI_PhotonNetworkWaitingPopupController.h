#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/reflect/Reflect.h"
#include "game/ui/toolkit/popup/PopupBase.h"

#include <optional>

namespace Morvane::Template {

class PhotonMatchingService;
class ToastEventChannel;

/// The friend match's blocking wait for the connection: after a while it asks the matching service to retry the
/// guest's join once, and when the wait runs out with no match started it gives up, clears the match session state,
/// says so and closes itself.
class UI_PhotonNetworkWaitingPopupController final : public PopupBase {
    FIELDS(UI_PhotonNetworkWaitingPopupController, _retrySeconds, _timeoutSeconds)

public:
    void Setup() override;
    void OnShow() override;
    void OnHide() override;

protected:
    void OnDestroy() override;

private:
    Engine::Task<> WatchAsync(Engine::CancellationToken token);
    void CancelWatch();
    void FindMatchingService();

    float _retrySeconds = 5.0f; // game time
    float _timeoutSeconds = 10.0f; // from the start of the watch
    Engine::Ref<ToastEventChannel> _toastEventChannel;
    std::optional<Engine::CancellationSource> _watchCts;
    Engine::Ref<PhotonMatchingService> _matchingService;
};

} // namespace Morvane::Template
