#pragma once

#include "engine/base/Ref.h"
#include "game/core/LoginLanguagePrefs.h"
#include "game/ui/toolkit/popup/PopupBase.h"

#include <string>

namespace Engine::UI {
class Label;
}

namespace Morvane::Template {

class CustomButton;

/// The message that stops the game: a banned account, maintenance or a second login elsewhere. The message can be
/// shown in the account's server language; the buttons write to support and quit.
class UI_ServerBlockPopupController final : public PopupBase {
    FIELDS(UI_ServerBlockPopupController, _localizeText, _inquiryButton, _exitButton)

public:
    void ApplyServerLanguage(const std::string& serverLanguageCode);
    /// An empty key keeps the template's message.
    void SetLocalizeKey(const std::string& key);
    void HandleInquiry();
    void HandleExit();
    void Setup() override { }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<Engine::UI::Label> _localizeText;
    Engine::Ref<CustomButton> _inquiryButton;
    Engine::Ref<CustomButton> _exitButton;
    LoginLanguagePrefs _loginLanguagePrefs;
};

} // namespace Morvane::Template
