#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace Morvane::Template {

class NetworkLifecycleEventChannel;
class PopupEventChannel;
class QuantumSessionService;

/// Tells the player when this client's simulation went apart from the others': the first checksum mismatch is
/// logged, told on the lifecycle channel and opens the desync popup, through which the match ends. Later mismatches
/// are ignored; a desync is not repaired.
class DesyncDetector final : public Engine::Component {
    FIELDS(DesyncDetector)

public:
    void HandleChecksumError(int32_t frame);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    Engine::Ref<QuantumSessionService> _subscription;
    Engine::Ref<NetworkLifecycleEventChannel> _channel;
    Engine::Ref<PopupEventChannel> _popupChannel;
    bool _isHandled = false;
};

} // namespace Morvane::Template
