/*
 * Shows the room code or the making note and switches between the waiting and joined states as its
 * controller asks, and sends the copy click back out as an event while enabled. It holds no state
 * beyond its widgets, so what shows is what the last calls set.
 */
#include "game/ui/lobby/match/UI_PhotonCreateRoomPopupView.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Label.h"
#include "game/core/localize/LocalizedText.h"
#include "game/ui/toolkit/button/CustomButton.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_PhotonCreateRoomPopupView);

void UI_PhotonCreateRoomPopupView::OnEnable()
{
    if (_copyButton)
        _copyButton->OnClick.Subscribe(this, &UI_PhotonCreateRoomPopupView::HandleCopyClick);
}

void UI_PhotonCreateRoomPopupView::OnDisable()
{
    if (_copyButton)
        _copyButton->OnClick.Unsubscribe(this, &UI_PhotonCreateRoomPopupView::HandleCopyClick);
}

void UI_PhotonCreateRoomPopupView::SetRoomCode(const std::string& code)
{
    if (_roomCodeText) {
        _roomCodeText->SetText(code);
        _roomCodeText->GetNode().SetActive(!code.empty());
    }
    // Tests the opposite of the code label above, so one of the two shows: "AB12" hides the note,
    // and an empty code brings it back when the room is being recovered.
    if (_makingTextObject)
        _makingTextObject->SetActive(code.empty());
}

void UI_PhotonCreateRoomPopupView::SetWaiting()
{
    if (_waitingStateObject)
        _waitingStateObject->SetActive(true);
    if (_joinedStateObject)
        _joinedStateObject->SetActive(false);
}

void UI_PhotonCreateRoomPopupView::SetJoined()
{
    if (_waitingStateObject)
        _waitingStateObject->SetActive(false);
    if (_joinedStateObject)
        _joinedStateObject->SetActive(true);
}

void UI_PhotonCreateRoomPopupView::SetDifficultyKey(const std::string& key)
{
    if (_difficultyText)
        _difficultyText->SetKey(key);
}

} // namespace Morvane::Template
