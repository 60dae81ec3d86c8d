/*
 * Coordinates the button row, the chat keyboard and the emote list. Clicks arrive from the view
 * and sent notices from the other two, all subscribed only while this component is enabled.
 * Whether the row is open is not stored separately: the active state of its root node is the only
 * record.
 */
#include "game/ui/battle/communication/UI_CommunicationButtonsController.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/rules/match/MatchSessionType.h"
#include "game/ui/battle/communication/UI_ChatKeyboardController.h"
#include "game/ui/battle/communication/UI_CommunicationButtonsView.h"
#include "game/ui/battle/communication/UI_EmoteListPanelController.h"

namespace Morvane::Template {
REGISTER_COMPONENT(UI_CommunicationButtonsController);

void UI_CommunicationButtonsController::OnCreate()
{
    // A solo session hides the whole node, not just the row, so the opening button goes with it.
    if (MatchSessionType::IsSoloSession()) {
        GetNode().SetActive(false);
        return;
    }
    if (_buttonPanelRoot)
        _buttonPanelRoot->SetActive(false);
}

void UI_CommunicationButtonsController::OnEnable()
{
    // The keyboard and the list are wired before the view is tested, so a missing view does not
    // stop a sent line or emoticon from folding the row. Each subscription here needs its
    // counterpart in OnDisable, or enabling again would add a second one.
    if (_chatKeyboard)
        _chatKeyboard->OnChatSent.Subscribe(this, &UI_CommunicationButtonsController::HandleSent);
    if (_emoteListPanel)
        _emoteListPanel->OnEmoteSent.Subscribe(this, &UI_CommunicationButtonsController::HandleSent);
    if (!_view)
        return;
    _view->OnCommunicationClicked.Subscribe(this, &UI_CommunicationButtonsController::HandleCommunicationClicked);
    _view->OnChatClicked.Subscribe(this, &UI_CommunicationButtonsController::HandleChatClicked);
    _view->OnEmoteClicked.Subscribe(this, &UI_CommunicationButtonsController::HandleEmoteClicked);
}

void UI_CommunicationButtonsController::OnDisable()
{
    if (_chatKeyboard)
        _chatKeyboard->OnChatSent.Unsubscribe(this, &UI_CommunicationButtonsController::HandleSent);
    if (_emoteListPanel)
        _emoteListPanel->OnEmoteSent.Unsubscribe(this, &UI_CommunicationButtonsController::HandleSent);
    if (!_view)
        return;
    _view->OnCommunicationClicked.Unsubscribe(this, &UI_CommunicationButtonsController::HandleCommunicationClicked);
    _view->OnChatClicked.Unsubscribe(this, &UI_CommunicationButtonsController::HandleChatClicked);
    _view->OnEmoteClicked.Unsubscribe(this, &UI_CommunicationButtonsController::HandleEmoteClicked);
}

bool UI_CommunicationButtonsController::IsPanelOpen() const
{
    return _buttonPanelRoot && _buttonPanelRoot->IsActiveSelf();
}

bool UI_CommunicationButtonsController::CloseAll()
{
    // A hidden control, as in a solo session, reports that nothing was closed.
    if (!GetNode().IsActiveInHierarchy())
        return false;
    // Read before anything is closed, since closing changes the very states being asked about.
    const bool listOpen = _emoteListPanel && _emoteListPanel->IsOpen();
    const bool wasOpen = IsPanelOpen() || listOpen;
    if (_buttonPanelRoot)
        _buttonPanelRoot->SetActive(false);
    if (_chatKeyboard)
        _chatKeyboard->Close();
    if (_emoteListPanel)
        _emoteListPanel->Close();
    return wasOpen;
}

void UI_CommunicationButtonsController::HandleCommunicationClicked()
{
    if (!_buttonPanelRoot)
        return;
    // The row is toggled from its current state. Folding it also closes the keyboard and the list,
    // which would otherwise stay open without their buttons; unfolding opens neither.
    const bool open = !_buttonPanelRoot->IsActiveSelf();
    _buttonPanelRoot->SetActive(open);
    if (open)
        return;
    if (_chatKeyboard)
        _chatKeyboard->Close();
    if (_emoteListPanel)
        _emoteListPanel->Close();
}

void UI_CommunicationButtonsController::HandleChatClicked()
{
    // The list closes first so the two inputs never overlap. A click while the keyboard is already
    // up leaves it as it is, because Open ignores repeated calls.
    if (_emoteListPanel)
        _emoteListPanel->Close();
    if (_chatKeyboard)
        _chatKeyboard->Open();
}

void UI_CommunicationButtonsController::HandleEmoteClicked()
{
    // Closing the keyboard this way discards the unsent text.
    if (_chatKeyboard)
        _chatKeyboard->Close();
    if (_emoteListPanel)
        _emoteListPanel->Toggle();
}

void UI_CommunicationButtonsController::HandleSent()
{
    // Said and done, a line or an emoticon: the row folds, and the HUD is the player's again.
    if (_buttonPanelRoot)
        _buttonPanelRoot->SetActive(false);
}

} // namespace Morvane::Template
