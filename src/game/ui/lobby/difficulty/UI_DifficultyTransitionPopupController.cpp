/*
 * Showing the popup starts a timed close request, and hiding it cancels one still pending.
 * `_closeCts` owns the current wait, so a restart replaces it. The close goes out through the
 * popup channel rather than hiding the popup here.
 */
#include "game/ui/lobby/difficulty/UI_DifficultyTransitionPopupController.h"

#include "engine/base/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/core/channels/PopupEventChannel.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_DifficultyTransitionPopupController);

void UI_DifficultyTransitionPopupController::OnShow()
{
    PopupBase::OnShow();
    StartAutoClose();
}

void UI_DifficultyTransitionPopupController::OnHide()
{
    CancelAutoClose();
    PopupBase::OnHide();
}

void UI_DifficultyTransitionPopupController::StartAutoClose()
{
    CancelAutoClose();
    // Linked to the destroy token, so destroying the component ends the wait too.
    _closeCts = Engine::CancellationSource::Linked({ DestroyToken() });
    AutoCloseAsync(_closeCts->Token()).Forget();
}

void UI_DifficultyTransitionPopupController::CancelAutoClose()
{
    if (_closeCts)
        _closeCts->Cancel();
    _closeCts.reset();
}

Engine::Task<> UI_DifficultyTransitionPopupController::AutoCloseAsync(Engine::CancellationToken token)
{
    try {
        // Cancelling throws out of this wait, which skips the close request below.
        co_await Engine::DelayUnscaled(_durationSeconds, token);
        if (_popupEventChannel)
            _popupEventChannel->RequestPopupClose(PopupType);
    } catch (const Engine::OperationCanceled&) {
    }
}

} // namespace Morvane::Template
