/*
 * Lets the player choose a star rating and, on submission, records it, may request a platform
 * review, shows a toast and closes. The submit button follows the rating and is disabled while
 * that is 0. Services are looked up once at creation, whereas the widget subscriptions come and go
 * with enabling.
 */
#include "game/ui/lobby/review/UI_ReviewPromptPopupController.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/ui/lobby/review/UI_StarRatingView.h"
#include "game/ui/toolkit/EToastType.h"
#include "game/ui/toolkit/button/CustomButton.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_ReviewPromptPopupController);

void UI_ReviewPromptPopupController::OnCreate()
{
    PopupBase::OnCreate();
    _reviewService = GlobalServiceLocator::Instance().Get<IReviewService>();
    _toastEventChannel = EventHub::Instance()->GetEvent<ToastEventChannel>();
}

void UI_ReviewPromptPopupController::OnEnable()
{
    if (_starRatingView)
        _starRatingView->OnRatingChanged.Subscribe(this, &UI_ReviewPromptPopupController::HandleRatingChanged);
    if (_submitButton) {
        // Removing the handler first keeps it subscribed once even if it was already attached; a
        // double subscription would run the submission twice per click.
        _submitButton->OnClick.Unsubscribe(this, &UI_ReviewPromptPopupController::HandleSubmitButton);
        _submitButton->OnClick.Subscribe(this, &UI_ReviewPromptPopupController::HandleSubmitButton);
    }
}

void UI_ReviewPromptPopupController::OnDisable()
{
    if (_starRatingView)
        _starRatingView->OnRatingChanged.Unsubscribe(this, &UI_ReviewPromptPopupController::HandleRatingChanged);
    if (_submitButton)
        _submitButton->OnClick.Unsubscribe(this, &UI_ReviewPromptPopupController::HandleSubmitButton);
}

void UI_ReviewPromptPopupController::Setup()
{
    if (_starRatingView)
        _starRatingView->SetRating(0);
    // Disabled explicitly, so the reset does not depend on SetRating raising a change event.
    if (_submitButton)
        _submitButton->SetInteractable(false);
}

void UI_ReviewPromptPopupController::HandleRatingChanged(const int& rating)
{
    if (_submitButton)
        _submitButton->SetInteractable(rating > 0);
}

void UI_ReviewPromptPopupController::HandleSubmitButton()
{
    // Checked again apart from the button's state; a missing rating view counts as 0, and then
    // nothing is recorded and the popup stays open.
    const int rating = _starRatingView ? _starRatingView->Rating() : 0;
    if (rating <= 0)
        return;
    // Recorded before the review request, so the submission counts whatever comes of that request.
    _storage.MarkSubmitted();
    // A rating of 3 is only recorded and thanked, while 4 also requests the review. The request is
    // not awaited, so toast and closing do not wait for it to finish.
    if (rating >= REVIEW_THRESHOLD && _reviewService)
        _reviewService->RequestReviewAsync(DestroyToken()).Forget();
    if (_toastEventChannel)
        _toastEventChannel->RequestToastOpen(EToastType::Toast_Default, TOAST_KEY_FEEDBACK_THANKS, {});
    Close();
}

} // namespace Morvane::Template
