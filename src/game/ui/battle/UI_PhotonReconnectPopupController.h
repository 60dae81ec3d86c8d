#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/ui/toolkit/popup/PopupBase.h"

#include <cstdint>
#include <string>

namespace Morvane::Template {

class LocalizedText;
class NetworkLifecycleEventChannel;
class ToastEventChannel;

/// The reconnect popup's status, countdown and confirm button.
class UI_PhotonReconnectPopupView final : public Engine::Component {
public:
    FIELDS(UI_PhotonReconnectPopupView, _statusText, _countdownText, _confirmButton)

    Engine::Event<> OnConfirmClick;
    void UpdateStatusKey(const std::string& key);
    /// Negative values show 0; the countdown line is shown only while there are seconds left to count.
    void UpdateCountdown(int32_t secondsRemaining);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleConfirm() { OnConfirmClick.Raise(); }

    Engine::Ref<LocalizedText> _statusText;
    Engine::Ref<LocalizedText> _countdownText;
    Engine::Ref<Engine::UI::Button> _confirmButton;
};

/// Shown when the relay connection of an online match is lost: confirming asks the reconnect flow to start again.
/// Toasts are held back while it stands.
class UI_PhotonReconnectPopupController final : public PopupBase {
public:
    FIELDS(UI_PhotonReconnectPopupController, _view)

    static constexpr const char* LOC_KEY_STATUS_TRYING = "popup_photon_reconnect_status_trying";

    void Setup() override;
    void HandleConfirm();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<UI_PhotonReconnectPopupView> _view;
    Engine::Ref<NetworkLifecycleEventChannel> _networkChannel;
    Engine::Ref<ToastEventChannel> _toastEventChannel;
};

} // namespace Morvane::Template
