#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/ui/toolkit/popup/PopupBase.h"

#include <string>

namespace Morvane::Template {

class CustomButton;
class EnemyEventChannel;
class LocalizedText;

/// The desync popup's message and its confirm button.
class UI_PhotonDesyncPopupView final : public Engine::Component {
public:
    FIELDS(UI_PhotonDesyncPopupView, _confirmButton, _messageText)

    Engine::Event<> OnConfirmButtonClick;
    void UpdateMessageKey(const std::string& key);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleConfirm() { OnConfirmButtonClick.Raise(); }

    Engine::Ref<CustomButton> _confirmButton;
    Engine::Ref<LocalizedText> _messageText;
};

/// Shown when the match's states stopped agreeing: confirming ends the match as lost by a checksum error.
class UI_PhotonDesyncPopupController final : public PopupBase {
public:
    FIELDS(UI_PhotonDesyncPopupController, _view)

    void Setup() override { }
    void HandleConfirm();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<UI_PhotonDesyncPopupView> _view;
    Engine::Ref<EnemyEventChannel> _enemyChannel;
};

} // namespace Morvane::Template
