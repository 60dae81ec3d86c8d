/*
 * Listens to the session service's checksum errors and passes the first one on to the log, the
 * lifecycle channel and the popup channel. The service is looked up once on creation and kept so
 * that destruction can unsubscribe from the same object. Each channel is optional, and a missing
 * one only skips its own step.
 */
#include "game/battle/rules/session/DesyncDetector.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "game/battle/rules/session/QuantumSessionService.h"
#include "game/core/RLog.h"
#include "game/core/channels/NetworkLifecycleEventChannel.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/events/EventHub.h"

#include <fmt/format.h>

namespace Morvane::Template {
REGISTER_COMPONENT(DesyncDetector);

void DesyncDetector::OnCreate()
{
    if (const Engine::Ref<EventHub> hub = EventHub::Instance()) {
        _channel = hub->GetEvent<NetworkLifecycleEventChannel>();
        _popupChannel = hub->GetEvent<PopupEventChannel>();
    }
    _subscription = Engine::SceneManager::FindObjectOfType<QuantumSessionService>(true);
    if (_subscription)
        _subscription->OnChecksumError().Subscribe(this, &DesyncDetector::HandleChecksumError);
}

void DesyncDetector::OnDestroy()
{
    if (_subscription)
        _subscription->OnChecksumError().Unsubscribe(this, &DesyncDetector::HandleChecksumError);
    _subscription = nullptr;
}

void DesyncDetector::HandleChecksumError(int32_t frame)
{
    if (_isHandled)
        return;
    // Set before anything is raised, so another error arriving during these calls is ignored.
    // Nothing in this class resets it, so one instance reports once.
    _isHandled = true;
    RLog::LogError(fmt::format("[Desync] Quantum checksum error frame={0}", frame), "Desync");
    if (_channel)
        _channel->DesyncDetected(fmt::format("frame={0}", frame));
    if (_popupChannel)
        _popupChannel->RequestPopupOpen(EPopupType::Popup_PhotonDesync);
}

} // namespace Morvane::Template
