/*
 * Signals the end of global and scene start-up, and links the code that needs a login with the
 * panel that performs it. The need goes out as one event and the response comes back as another.
 */
#pragma once

#include "engine/base/Ref.h"
#include "game/backend/CavrixResponse.h"
#include "game/core/events/ChannelEvent.h"
#include "game/core/events/EventChannel_Base.h"

#include <cstdint>

namespace CX {
// Declared only; code that reads the response's fields must include its definition.
struct LoginResponse;
}

namespace Morvane::Template {

/// Start-up completion and the login panel.
class ServiceEventChannel final : public EventChannel_Base {
public:
    ChannelEvent<> OnGlobalInitializeComplete;
    ChannelEvent<> OnSceneInitializeComplete;
    ChannelEvent<> OnLoginPanelRequired;
    ChannelEvent<CavrixResponse<CX::LoginResponse>> OnLoginPanelCompleted;

    void GlobalInitializeComplete() const { OnGlobalInitializeComplete.Raise(); }
    void SceneInitializeComplete() const { OnSceneInitializeComplete.Raise(); }
    void LoginPanelRequired() const { OnLoginPanelRequired.Raise(); }
    void LoginPanelCompleted(const CavrixResponse<CX::LoginResponse>& response) const
    {
        OnLoginPanelCompleted.Raise(response);
    }
};

} // namespace Morvane::Template
