/*
 * Turns the clicks of three optional buttons into events of its own, so listeners need not know
 * the buttons. They are wired once at creation, and a missing one simply never raises its event.
 */
#include "game/ui/battle/communication/UI_CommunicationButtonsView.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Selectable.h"

namespace Morvane::Template {
REGISTER_COMPONENT(UI_CommunicationButtonsView);

void UI_CommunicationButtonsView::OnCreate()
{
    if (_communicationButton)
        _communicationButton->Clicked().Subscribe(this, &UI_CommunicationButtonsView::HandleCommunication);
    if (_chatButton)
        _chatButton->Clicked().Subscribe(this, &UI_CommunicationButtonsView::HandleChat);
    if (_emoteButton)
        _emoteButton->Clicked().Subscribe(this, &UI_CommunicationButtonsView::HandleEmote);
}

} // namespace Morvane::Template
