#include "game/tutorial/TutorialDialogue.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Label.h"
#include "game/core/localize/ILocalizationService.h"
#include "game/core/localize/LocalizationDictionary.h"
#include "game/core/patterns/Callback.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/ui/toolkit/widget/TextTyping.h"

namespace Morvane::Template {

REGISTER_COMPONENT(TutorialDialogue);

bool TutorialDialogue::IsShown() const
{
    return _dialoguePanel && _dialoguePanel->IsActiveSelf();
}

void TutorialDialogue::Show(const std::string& localizationKey, bool closedByTap)
{
    if (_dialoguePanel)
        _dialoguePanel->SetActive(true);
    if (_tapIndicator)
        _tapIndicator->SetActive(false);
    _showTapIndicator = closedByTap;
    if (_dimed)
        _dimed->SetActive(closedByTap);
    std::string text = localizationKey;
    if (const auto localization = GlobalServiceLocator::Instance().Get<ILocalizationService>())
        if (const auto dictionary = localization->Dictionary())
            text = dictionary->GetText(localizationKey).value_or(std::string());
    _isTyping = true;
    if (_textTyping && _talkText)
        _textTyping->StartTyping(
            _talkText, text, Callback<void()>(this, &TutorialDialogue::FinishTyping), _typingSpeed);
    else {
        if (_talkText)
            _talkText->SetText(text);
        FinishTyping();
    }
}

void TutorialDialogue::FinishTyping()
{
    if (!_isTyping)
        return;
    _isTyping = false;
    if (_tapIndicator)
        _tapIndicator->SetActive(_showTapIndicator);
}

void TutorialDialogue::CompleteTyping()
{
    if (!_isTyping)
        return;
    if (_textTyping)
        _textTyping->ForceFinishTyping();
    FinishTyping();
}

void TutorialDialogue::Hide()
{
    if (_textTyping)
        _textTyping->StopTyping();
    _isTyping = false;
    if (_dialoguePanel)
        _dialoguePanel->SetActive(false);
}

} // namespace Morvane::Template
