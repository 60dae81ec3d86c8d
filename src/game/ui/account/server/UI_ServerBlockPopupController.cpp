/*
 * Drives a blocking message with two buttons, one for an inquiry by mail and one that quits the
 * application. The message goes through the label's LocalizedText component, where language and
 * key are set separately, so a caller can change either one alone.
 */
#include "game/ui/account/server/UI_ServerBlockPopupController.h"

#include "engine/device/Application.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Label.h"
#include "game/core/EmailSender.h"
#include "game/core/localize/LocalizedText.h"
#include "game/ui/toolkit/button/CustomButton.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_ServerBlockPopupController);

void UI_ServerBlockPopupController::OnEnable()
{
    PopupBase::OnEnable();
    if (_inquiryButton)
        _inquiryButton->OnClick.Subscribe(this, &UI_ServerBlockPopupController::HandleInquiry);
    if (_exitButton)
        _exitButton->OnClick.Subscribe(this, &UI_ServerBlockPopupController::HandleExit);
}

// Undoes OnEnable in reverse, with the base class last.
void UI_ServerBlockPopupController::OnDisable()
{
    if (_inquiryButton)
        _inquiryButton->OnClick.Unsubscribe(this, &UI_ServerBlockPopupController::HandleInquiry);
    if (_exitButton)
        _exitButton->OnClick.Unsubscribe(this, &UI_ServerBlockPopupController::HandleExit);
    PopupBase::OnDisable();
}

void UI_ServerBlockPopupController::ApplyServerLanguage(const std::string& serverLanguageCode)
{
    // A code that cannot be parsed leaves the message in the language it already has.
    const std::optional<ELocalization> language = LoginLanguagePrefs::TryParseServerCode(serverLanguageCode);
    if (!language || !_localizeText)
        return;
    if (const Engine::Ref<LocalizedText> localizer = _localizeText->GetComponent<LocalizedText>())
        localizer->SetLanguage(*language);
}

void UI_ServerBlockPopupController::SetLocalizeKey(const std::string& key)
{
    if (key.empty() || !_localizeText)
        return;
    // A label without a LocalizedText cannot resolve the key, so the key itself becomes the
    // visible text instead of the call having no effect.
    if (const Engine::Ref<LocalizedText> localizer = _localizeText->GetComponent<LocalizedText>())
        localizer->SetKey(key);
    else
        _localizeText->SetText(key);
}

void UI_ServerBlockPopupController::HandleInquiry()
{
    EmailSender::OnClickEvent();
}

void UI_ServerBlockPopupController::HandleExit()
{
    Engine::Application::Quit();
}

} // namespace Morvane::Template
