/*
 * Toggles the emote list from a single button, without going through the button row. In a solo
 * session the node is hidden and the click is never wired.
 */
#include "game/ui/battle/communication/UI_EmoteButtonController.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Selectable.h"
#include "game/battle/rules/match/MatchSessionType.h"
#include "game/ui/battle/communication/UI_EmoteListPanelController.h"

namespace Morvane::Template {
REGISTER_COMPONENT(UI_EmoteButtonController);

void UI_EmoteButtonController::OnCreate()
{
    if (MatchSessionType::IsSoloSession()) {
        GetNode().SetActive(false);
        return;
    }
    if (_button)
        _button->Clicked().Subscribe(this, &UI_EmoteButtonController::HandleClicked);
}

void UI_EmoteButtonController::HandleClicked()
{
    if (_emoteListPanel)
        _emoteListPanel->Toggle();
}

} // namespace Morvane::Template
