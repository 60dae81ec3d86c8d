#include "engine/device/DataFolder.h"
#include "engine/reflect/JsonValue.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/backend/CavrixTransport.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/channels/TimeEventChannel.h"
#include "game/core/localize/LocalizedText.h"
#include "game/services/review/ReviewPrompt.h"
#include "game/store/RefundRestoreManager.h"
#include "game/ui/lobby/refund/UI_RefundWarningPopupController.h"
#include "game/ui/lobby/review/UI_ReviewPromptPopupController.h"
#include "game/ui/lobby/review/UI_StarRatingView.h"
#include "game/ui/toolkit/EToastType.h"
#include "game/ui/toolkit/PlayerDataFixture.h"
#include "game/ui/toolkit/button/CustomButton.h"

#include <gtest/gtest.h>

namespace Morvane::Template::Testing {
namespace {

class Requests final : public Engine::Object {
public:
    void Opened(Engine::Ref<PopupBase> opened) { popup = std::move(opened); }
    void Toast(const EToastType& type, const std::string& key, const Callback<void(Engine::Ref<ToastBase>)>&)
    {
        toasts.emplace_back(type, key);
    }
    Engine::Ref<PopupBase> popup;
    std::vector<std::pair<EToastType, std::string>> toasts;
};

/// A platform review flow that only counts its requests.
class CountingReview final : public Engine::Object, public IReviewService {
public:
    Engine::Task<> RequestReviewAsync(Engine::CancellationToken) override
    {
        ++requests;
        co_return;
    }
    int requests = 0;
};

/// The lobby's popups from their real templates, opened through the popup manager.
class LobbyPopupsTest : public PlayerDataFixture {
protected:
    void SetUp() override
    {
        PlayerDataFixture::SetUp();
        toastChannel->OnToastOpen.Subscribe(requests.Get(), &Requests::Toast);
        GlobalServiceLocator::Instance().Register<IReviewService>(static_cast<IReviewService*>(review.Get()));
    }
    template <typename T> Engine::Ref<T> Open(EPopupType type)
    {
        requests->popup = {};
        popupChannel->RequestPopupOpen(type, Callback<void(Engine::Ref<PopupBase>)>(requests.Get(), &Requests::Opened));
        Tick();
        return requests->popup ? Engine::Ref<T>(dynamic_cast<T*>(requests->popup.TryGet())) : Engine::Ref<T>();
    }
    template <typename T> static Engine::Ref<T> Find(const Engine::Ref<PopupBase>& popup, std::string_view name)
    {
        const auto node = popup->GetNode().FindInChildren([name](const Engine::Node& n) { return n.Name() == name; });
        return node ? node->template GetComponent<T>() : Engine::Ref<T>();
    }

    Engine::Owned<Requests> requests = Engine::New<Requests>();
    Engine::Owned<CountingReview> review = Engine::New<CountingReview>();
};

TEST_F(LobbyPopupsTest, TheStarsRateAndASubmissionIsRememberedThankedAndReviewedFromFourStars)
{
    struct Case {
        std::vector<int> taps;
        int rating;
        int reviews;
    };
    const Case cases[] = { { { 3 }, 3, 0 }, { { 4, 2, 5 }, 5, 1 }, { { 4 }, 4, 1 } };
    int reviewsSoFar = 0;
    for (const Case& c : cases) {
        Engine::DataFolder::Current().Preferences().DeleteKey(ReviewPromptStorage::SubmittedKey);
        const auto popup = Open<UI_ReviewPromptPopupController>(EPopupType::Popup_ReviewPrompt);
        ASSERT_TRUE(popup);
        const auto stars = Find<UI_StarRatingView>(popup, "stars");
        const auto submit = Find<CustomButton>(popup, "submitButton");
        ASSERT_TRUE(stars && submit);
        EXPECT_EQ(stars->Rating(), 0) << "each opening starts empty";
        EXPECT_FALSE(submit->IsInteractable()) << "nothing to submit before a star";
        for (const int star : c.taps)
            Find<Engine::UI::Button>(popup, "star" + std::to_string(star))->Click();
        EXPECT_EQ(stars->Rating(), c.rating);
        EXPECT_EQ(Find<Engine::UI::Image>(popup, "star" + std::to_string(c.rating) + "Image")->SpriteKey(),
            "ui/rating/star_filled");
        if (c.rating < 5)
            EXPECT_EQ(Find<Engine::UI::Image>(popup, "star5Image")->SpriteKey(), "ui/rating/star_empty");
        submit->Click();
        Tick();
        reviewsSoFar += c.reviews;
        EXPECT_EQ(review->requests, reviewsSoFar) << c.rating;
        EXPECT_TRUE(ReviewPromptStorage().HasSubmitted());
        EXPECT_EQ(
            requests->toasts.back(), std::pair(EToastType::Toast_Default, std::string("toast_review_feedback_thanks")));
        EXPECT_FALSE(popupChannel->HasActivePopup());
    }
    const auto popup = Open<UI_ReviewPromptPopupController>(EPopupType::Popup_ReviewPrompt);
    Find<UI_StarRatingView>(popup, "stars")->SetRating(9);
    EXPECT_EQ(Find<UI_StarRatingView>(popup, "stars")->Rating(), 5) << "clamped to the stars there are";
}

/// The refund list as the backend sends it with an answer.
void SendRefunds(const std::vector<std::pair<std::string, std::string>>& productsAndDeadlines)
{
    Engine::JsonValue list = Engine::JsonValue::Array();
    std::string text = "[";
    for (const auto& [product, deadline] : productsAndDeadlines)
        text += (text.size() > 1 ? "," : "") + std::string(R"({"refundProductId":")") + product
            + R"(","refundDate":"2026-12-01T00:00:00+00:00","remainTime":")" + deadline + R"("})";
    text += "]";
    CavrixTransport::ResponseReceived.Raise(200, "", Engine::JsonValue::Parse(R"({"refundData":)" + text + "}"));
}

TEST_F(LobbyPopupsTest, TheRefundWarningCountsDownBlocksAtTheDeadlineAndClosesWhenNothingIsLeft)
{
    const auto refunds
        = Engine::SceneManager::ActiveScene().CreateRoot("refunds")->AddComponent<RefundRestoreManager>();
    Finish(refunds->Initialize());
    GlobalServiceLocator::Instance().Register<IRefundRestoreService>(
        static_cast<IRefundRestoreService*>(refunds.Get()));
    const auto time = hub->GetEvent<TimeEventChannel>();
    time->SetClock(*Engine::DateTime::ParseIso("2026-12-28T00:00:00+00:00"));
    SendRefunds({ { "mrv_gem_80", "2026-12-29T02:03:04+00:00" }, { "mrv_gem_500", "2026-12-30T00:00:00+00:00" },
        { "mrv_gem_1200", "2026-12-31T00:00:00+00:00" } });

    const auto popup = Open<UI_RefundWarningPopupController>(EPopupType::Popup_RefundWarning);
    ASSERT_TRUE(popup);
    const auto timer = Find<LocalizedText>(popup, "remainTimeText");
    const auto count = Find<LocalizedText>(popup, "remainCountText");
    timer->SetDictionary({});
    count->SetDictionary({});
    timer->SetKey("{0}:{1}:{2}");
    count->SetKey("{0}");
    time->SetClock(*Engine::DateTime::ParseIso("2026-12-28T00:00:00+00:00")); // it ran on while the popup opened
    popup->Render();
    EXPECT_FALSE(popup->IsBlocked());
    EXPECT_EQ(timer->GetText(), "26:3:4") << "a day and two hours show as 26 hours";
    EXPECT_EQ(count->GetText(), "2");
    EXPECT_EQ(Find<LocalizedText>(popup, "descText")->GetKey(), "popup_refund_desc_warning");
    EXPECT_TRUE(popup->CloseButtons().at(0)->GetNode().IsActiveSelf());

    time->SetClock(*Engine::DateTime::ParseIso("2026-12-29T02:03:04+00:00"));
    time->SecondChanged(time->GetNow());
    EXPECT_TRUE(popup->IsBlocked());
    EXPECT_EQ(Find<LocalizedText>(popup, "descText")->GetKey(), "popup_refund_desc_ban");
    EXPECT_FALSE(popup->CloseButtons().at(0)->GetNode().IsActiveSelf()) << "past the deadline it cannot be closed";
    EXPECT_FALSE(timer->GetNode().IsActiveSelf());

    SendRefunds({});
    EXPECT_FALSE(popupChannel->HasActivePopup()) << "an empty list closes it";
}

} // namespace
} // namespace Morvane::Template::Testing
