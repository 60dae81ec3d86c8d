#include "game/ui/lobby/match/UI_MatchingPopupController.h"

#include "engine/base/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/battle/rules/match/PvpMatchSession.h"
#include "game/ui/lobby/match/UI_MatchingPopupView.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_MatchingPopupController);

void UI_MatchingPopupController::Setup()
{
    _elapsedTime = 0;
    _isTimerRunning = true;
    _lastDisplayedSecond = -1;
    if (_view) {
        _view->SetCancelButtonInteractable(true);
        // The PvP lobby marks the session before it asks for this popup; random co-op clears that mark.
        _view->ShowMatchKind(PvpMatchSession::IsActive());
    }
    Refresh();
}

void UI_MatchingPopupController::OnEnable()
{
    if (_view)
        _view->OnCancelButtonClick.Subscribe(this, &UI_MatchingPopupController::HandleCancel);
}

void UI_MatchingPopupController::OnDisable()
{
    if (_view)
        _view->OnCancelButtonClick.Unsubscribe(this, &UI_MatchingPopupController::HandleCancel);
}

void UI_MatchingPopupController::OnUpdate()
{
    if (!_isTimerRunning)
        return;
    _elapsedTime += Engine::Time::DeltaTime();
    Refresh();
}

void UI_MatchingPopupController::Refresh()
{
    const auto seconds = static_cast<int32_t>(_elapsedTime);
    if (seconds == _lastDisplayedSecond)
        return;
    _lastDisplayedSecond = seconds;
    if (_view)
        _view->UpdateTimer(seconds / 60, seconds % 60);
}

void UI_MatchingPopupController::DisableCancelButton()
{
    _isTimerRunning = false;
    if (_view)
        _view->SetCancelButtonInteractable(false);
}

void UI_MatchingPopupController::HandleCancel()
{
    // The openers cancel the matching here and tidy their subscriptions when the popup closes, in that order.
    _isTimerRunning = false;
    OnMatchingCancelled.Raise();
    Close();
}

} // namespace Morvane::Template
