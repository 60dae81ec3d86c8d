/*
 * Clears the screen for the match result: while enabled it listens to the phase tracker and, on
 * the Result phase alone, hides the HUD node and closes popups and toasts through their channels.
 */
#include "game/ui/battle/UI_InGameFinishHandler.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/rules/session/MatchPhaseTracker.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/core/events/EventHub.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_InGameFinishHandler);

void UI_InGameFinishHandler::OnCreate()
{
    _popupEventChannel = EventHub::Instance()->GetEvent<PopupEventChannel>();
    _toastEventChannel = EventHub::Instance()->GetEvent<ToastEventChannel>();
}

void UI_InGameFinishHandler::OnEnable()
{
    MatchPhaseTracker::OnPhaseChanged.Subscribe(this, &UI_InGameFinishHandler::HandlePhaseChanged);
}

void UI_InGameFinishHandler::OnDisable()
{
    // The event is a static one, not tied to this component's lifetime, so the subscription has to
    // be taken back here.
    MatchPhaseTracker::OnPhaseChanged.Unsubscribe(this, &UI_InGameFinishHandler::HandlePhaseChanged);
}

void UI_InGameFinishHandler::HandlePhaseChanged(const EMatchPhase& phase)
{
    if (phase != EMatchPhase::Result)
        return;
    // Each step has its own guard: an unset node or a missing channel skips that step and no
    // other.
    if (_inGameUI)
        _inGameUI->SetActive(false);
    if (_popupEventChannel)
        _popupEventChannel->AllPopupClose();
    if (_toastEventChannel)
        _toastEventChannel->AllToastClose();
}

} // namespace Morvane::Template
