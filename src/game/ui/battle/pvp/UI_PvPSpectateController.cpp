/*
 * Switches the local player to watching once his lane is settled. The news comes in two ways, by
 * the lane-settled event and by polling the lane's rank in the verified frame, and both end in
 * BeginSpectating, where the _spectating flag lets only the first one act.
 */
#include "game/ui/battle/pvp/UI_PvPSpectateController.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/flow/GameResultHandler.h"
#include "game/battle/rules/pvp/PvpLaneSettledEvents.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/ui/battle/UI_MenuBoardController.h"
#include "game/ui/battle/pvp/UI_PvPSpectateView.h"
#include "lockstep/Frame.h"
#include "simulation/state/MatchGlobals.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_PvPSpectateController);

void UI_PvPSpectateController::OnEnable()
{
    if (_view)
        _view->OnExitButtonClick.Subscribe(this, &UI_PvPSpectateController::HandleExitClicked);
    const Engine::Ref<UI_PvPSpectateController> self(this);
    SubscribePvpLaneSettled(QuantumViewFrame::Events(), _subscriptions, [self](int32_t lane, bool cleared) {
        if (self)
            self->HandleLaneSettled(lane, cleared);
    });
    // Enabling again while spectating must leave the overlay up, so it is hidden only before that.
    if (!_spectating && _view)
        _view->Hide();
}

void UI_PvPSpectateController::OnDisable()
{
    if (_view)
        _view->OnExitButtonClick.Unsubscribe(this, &UI_PvPSpectateController::HandleExitClicked);
    _subscriptions.clear();
}

void UI_PvPSpectateController::OnUpdate()
{
    if (_spectating)
        return;
    // Polling catches a lane that was settled while no subscription was held, for example while
    // this component was disabled.
    const Lockstep::Frame* frame = QuantumViewFrame::Verified();
    const int lane = LocalPlayerSlotResolver::UserPlayerIndex().Value - 1;
    if (!frame || lane < 0 || lane > 3)
        return;
    const MatchGlobals& globals = Globals(*frame);
    // A rank of 0 means the lane is still playing. With a rank set, a dead flag of 0 counts as
    // cleared.
    if (globals.PvpLaneRank[size_t(lane)] != 0)
        BeginSpectating(globals.PvpLaneDead[size_t(lane)] == 0);
}

void UI_PvPSpectateController::HandleLaneSettled(int lane, bool cleared)
{
    if (lane + 1 == LocalPlayerSlotResolver::UserPlayerIndex().Value)
        BeginSpectating(cleared);
}

void UI_PvPSpectateController::BeginSpectating(bool cleared)
{
    if (_spectating)
        return;
    // Nothing sets this back, so the poll in OnUpdate cannot bring the overlay back after the exit
    // button hid it.
    _spectating = true;
    if (_menuBoard)
        _menuBoard->CloseMenuImmediate();
    if (!_view)
        return;
    _view->Show();
    if (cleared)
        _view->SetClearedStatus();
}

void UI_PvPSpectateController::HandleExitClicked()
{
    if (!_spectating)
        return;
    if (_view)
        _view->Hide();
    if (_gameResultHandler)
        _gameResultHandler->RequestEndMatch(false, EGameEndReason::GameConditionLost, false);
}

} // namespace Morvane::Template
