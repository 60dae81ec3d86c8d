/*
 * Applies the controller's decisions to the scene: whether the panel shows, and which of two
 * opposite looks is active; an empty node reference is passed over.
 */
#include "game/ui/lobby/speedticket/UI_LobbySpeedTicketButtonView.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/ui/toolkit/button/CustomButton.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_LobbySpeedTicketButtonView);

void UI_LobbySpeedTicketButtonView::SetPanelActive(bool isActive)
{
    if (_panelRoot)
        _panelRoot->SetActive(isActive);
}

void UI_LobbySpeedTicketButtonView::SetWatchState(bool watched)
{
    if (_beforeWatchObject)
        _beforeWatchObject->SetActive(!watched);
    if (_afterWatchObject)
        _afterWatchObject->SetActive(watched);
}

} // namespace Morvane::Template
