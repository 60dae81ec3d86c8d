/*
 * Runs one keyboard session at a time: opening stores the keyboard, the per-frame update polls its
 * status, and a finished text goes to the chat service. Holding the keyboard is what counts as
 * open, so each way out lets go of it.
 */
#include "game/ui/battle/communication/UI_ChatKeyboardController.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/battle/rules/communication/InGameChatService.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/services/keyboard/IOnScreenKeyboard.h"

namespace Morvane::Template {
REGISTER_COMPONENT(UI_ChatKeyboardController);

Engine::Ref<InGameChatService> UI_ChatKeyboardController::ChatService()
{
    // The lookup is repeated on later calls until a service is found, then the result is kept.
    if (!_chatService)
        if (SceneServiceLocator* locator = SceneServiceLocator::Instance())
            _chatService = locator->Get<InGameChatService>();
    return _chatService;
}

void UI_ChatKeyboardController::Open()
{
    if (_keyboard)
        return;
    const Engine::Ref<InGameChatService> chat = ChatService();
    IOnScreenKeyboardSdk* device = IOnScreenKeyboardSdk::Current();
    if (!chat || !chat->CanSend() || !device || !device->IsSupported())
        return;
    OnScreenKeyboardOptions options;
    options.CharacterLimit = CHARACTER_LIMIT;
    _keyboard = device->Open(options);
}

void UI_ChatKeyboardController::OnUpdate()
{
    if (!_keyboard)
        return;
    switch (_keyboard->Status()) {
    case EOnScreenKeyboardStatus::Visible:
        return;
    case EOnScreenKeyboardStatus::Done: {
        const std::string text = _keyboard->Text();
        // The text is taken first, then the keyboard is dropped before sending, so listeners of
        // the sent event already see it closed and the next frame cannot send the line twice.
        _keyboard.reset();
        if (const Engine::Ref<InGameChatService> chat = ChatService(); chat && chat->SendChat(text))
            OnChatSent.Raise();
        return;
    }
    case EOnScreenKeyboardStatus::Canceled:
    case EOnScreenKeyboardStatus::LostFocus:
        _keyboard.reset();
        return;
    }
}

void UI_ChatKeyboardController::Close()
{
    // The member is emptied before hiding, so the update no longer polls this keyboard and text
    // typed so far is not sent.
    if (const auto keyboard = std::exchange(_keyboard, nullptr))
        keyboard->Hide();
}

void UI_ChatKeyboardController::OnDestroy()
{
    Close();
}

} // namespace Morvane::Template
