#pragma once

#include "engine/base/Ref.h"
#include "game/services/review/ReviewPrompt.h"
#include "game/ui/toolkit/popup/PopupBase.h"

namespace Morvane::Template {

class CustomButton;
class ToastEventChannel;
class UI_StarRatingView;

/// `Popup_ReviewPrompt`: the player rates the game with stars. Any submission is remembered so the prompt is not
/// offered again and is thanked with a toast; four stars or more also open the platform's review.
class UI_ReviewPromptPopupController final : public PopupBase {
    FIELDS(UI_ReviewPromptPopupController, _starRatingView, _submitButton)

public:
    static constexpr int REVIEW_THRESHOLD = 4;
    static constexpr const char* TOAST_KEY_FEEDBACK_THANKS = "toast_review_feedback_thanks";

    void Setup() override;
    void HandleRatingChanged(const int& rating);
    void HandleSubmitButton();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<UI_StarRatingView> _starRatingView;
    Engine::Ref<CustomButton> _submitButton;
    Engine::Ref<IReviewService> _reviewService;
    Engine::Ref<ToastEventChannel> _toastEventChannel;
    ReviewPromptStorage _storage;
};

} // namespace Morvane::Template
