/*
 * Drives the lobby's popups as a player would and checks the state they end in: keys and texts,
 * active nodes, toasts, saved answers and whether a popup is still open. Open asks the popup
 * channel, ticks once and returns the popup that the Requests object received, cast to its
 * controller; Find and FindNode then reach into its template by node name. Popups opened by a
 * button inside the game bypass Open, so those tests take them from the popup manager. Time and
 * backend answers are fed in by hand, through the time channel, the transport's event or a local
 * server.
 */
#include "engine/device/DataFolder.h"
#include "engine/device/HttpClient.h"
#include "engine/reflect/JsonValue.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/backend/BackendClientFixture.h"
#include "game/backend/CavrixConfig.h"
#include "game/backend/CavrixTransport.h"
#include "game/backend/account/ServerMy.h"
#include "game/backend/account/ServerNotice.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/channels/TimeEventChannel.h"
#include "game/core/localize/LocalizedText.h"
#include "game/player/models/UserInGameModel.h"
#include "game/player/spell/UserRelicModel.h"
#include "game/services/review/ReviewPrompt.h"
#include "game/store/RefundRestoreManager.h"
#include "game/ui/account/notice/UI_NoticeDetailPopupController.h"
#include "game/ui/account/notice/UI_NoticeDetailPopupView.h"
#include "game/ui/account/notice/UI_NoticePopupController.h"
#include "game/ui/account/notice/UI_NoticePopupView.h"
#include "game/ui/account/notice/UI_NoticeSlot.h"
#include "game/ui/account/notice/UI_NoticeTodayHideToggle.h"
#include "game/ui/lobby/difficulty/UI_DifficultyGuidePopupController.h"
#include "game/ui/lobby/iteminfo/UI_ItemInfoPopupController.h"
#include "game/ui/lobby/refund/UI_RefundWarningPopupController.h"
#include "game/ui/lobby/review/UI_ReviewPromptPopupController.h"
#include "game/ui/lobby/review/UI_StarRatingView.h"
#include "game/ui/lobby/stage/UI_StageInfoPopupController.h"
#include "game/ui/lobby/stage/UI_StageInfoRewardSlot.h"
#include "game/ui/lobby/stage/UI_StageInfo_RewardPanel.h"
#include "game/ui/toolkit/ChannelRequests.h"
#include "game/ui/toolkit/EToastType.h"
#include "game/ui/toolkit/PlayerDataFixture.h"
#include "game/ui/toolkit/button/CustomButton.h"
#include "game/ui/toolkit/reddot/RedDotCollector.h"
#include "game/ui/toolkit/reddot/RedDotData_Base.h"
#include "game/ui/toolkit/reddot/RedDotGraph.h"

#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <utility>

namespace Morvane::Template::Testing {
namespace {

/// The toasts asked for, and the popup last opened.
class Requests final : public ChannelRequests {
public:
    // Bound as the callback of a popup request; the toasts are gathered by the base class.
    void Opened(Engine::Ref<PopupBase> opened) { popup = std::move(opened); }
    Engine::Ref<PopupBase> popup;
};

/// A platform review flow that only counts its requests.
class CountingReview final : public Engine::Object, public IReviewService {
public:
    // Finishes without showing anything and ignores the cancellation token, so a test can read the
    // count right after a submission.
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
        // The base fixture comes first because the toast channel used on the next line is its own.
        // The review service is in the locator before a test opens its first popup.
        PlayerDataFixture::SetUp();
        toastChannel->OnToastOpen.Subscribe(requests.Get(), &Requests::Toast);
        GlobalServiceLocator::Instance().Register<IReviewService>(static_cast<IReviewService*>(review.Get()));
    }
    // Gives an empty reference both when nothing opened and when the popup is not a T, so one
    // ASSERT in the caller covers both. The old popup is forgotten first, or a request that opened
    // nothing would return the last one. Whatever its type, the popup stays in requests->popup as
    // its base class.
    template <typename T> Engine::Ref<T> Open(EPopupType type)
    {
        requests->popup = {};
        popupChannel->RequestPopupOpen(type, Callback<void(Engine::Ref<PopupBase>)>(requests.Get(), &Requests::Opened));
        Tick();
        return requests->popup ? Engine::Ref<T>(dynamic_cast<T*>(requests->popup.TryGet())) : Engine::Ref<T>();
    }
    // Takes the first node of that name below the popup and its component T, or an empty reference
    // when there is no such node. Names that repeat within a popup, such as those inside the
    // difficulty slots, need a search that also looks at the parent.
    template <typename T> static Engine::Ref<T> Find(const Engine::Ref<PopupBase>& popup, std::string_view name)
    {
        const auto node = popup->GetNode().FindInChildren([name](const Engine::Node& n) { return n.Name() == name; });
        return node ? node->template GetComponent<T>() : Engine::Ref<T>();
    }

    // Finds hidden nodes as well, which the tests rely on when they check that a page, arrow or
    // message is switched off.
    static Engine::Ref<Engine::Node> FindNode(const Engine::Ref<PopupBase>& popup, std::string_view name)
    {
        return popup->GetNode().FindInChildren([name](const Engine::Node& n) { return n.Name() == name; });
    }

    Engine::Owned<Requests> requests = Engine::New<Requests>();
    Engine::Owned<CountingReview> review = Engine::New<CountingReview>();
};

TEST_F(LobbyPopupsTest, TheStarsRateAndASubmissionIsRememberedThankedAndReviewedFromFourStars)
{
    // The taps are made in order and the last one decides, so 4, 2, 5 rates 5. The reviews field
    // is how many platform reviews this case adds, not a running total: 3 stars add none, 4 and 5
    // add one each.
    struct Case {
        std::vector<int> taps;
        int rating;
        int reviews;
    };
    const Case cases[] = { { { 3 }, 3, 0 }, { { 4, 2, 5 }, 5, 1 }, { { 4 }, 4, 1 } };
    // The fake's counter is not reset between cases, so the expected total grows with it: 0, 1,
    // then 2.
    int reviewsSoFar = 0;
    for (const Case& c : cases) {
        // The case before left its submission in the preferences. Without this, HasSubmitted below
        // could be true before this case submits anything.
        Engine::DataFolder::Current().Preferences().DeleteKey(ReviewPromptStorage::SubmittedKey);
        const auto popup = Open<UI_ReviewPromptPopupController>(EPopupType::Popup_ReviewPrompt);
        ASSERT_TRUE(popup);
        const auto stars = Find<UI_StarRatingView>(popup, "stars");
        const auto submit = Find<CustomButton>(popup, "submitButton");
        ASSERT_TRUE(stars && submit);
        EXPECT_EQ(stars->Rating(), 0) << "each opening starts empty";
        EXPECT_FALSE(submit->IsInteractable()) << "nothing to submit before a star";
        // Goes through each star's own button and not through SetRating, so the link from button
        // to rating is covered too.
        for (const int star : c.taps)
            Find<Engine::UI::Button>(popup, "star" + std::to_string(star))->Click();
        EXPECT_EQ(stars->Rating(), c.rating);
        EXPECT_EQ(Find<Engine::UI::Image>(popup, "star" + std::to_string(c.rating) + "Image")->SpriteKey(),
            "ui/rating/star_filled");
        // With five stars no empty one is left to look at; with 3 or 4 the fifth must still be
        // empty.
        if (c.rating < 5)
            EXPECT_EQ(Find<Engine::UI::Image>(popup, "star5Image")->SpriteKey(), "ui/rating/star_empty");
        submit->Click();
        Tick();
        reviewsSoFar += c.reviews;
        EXPECT_EQ(review->requests, reviewsSoFar) << c.rating;
        EXPECT_TRUE(ReviewPromptStorage().HasSubmitted());
        // The thanks are the same for a low rating: the 3-star case expects this toast too, though
        // it asks for no platform review.
        EXPECT_EQ(
            requests->toasts.back(), std::pair(EToastType::Toast_Default, std::string("toast_review_feedback_thanks")));
        EXPECT_FALSE(popupChannel->HasActivePopup());
    }
    // The last case's submission is still remembered here. Asking the channel directly opens the
    // prompt all the same.
    const auto popup = Open<UI_ReviewPromptPopupController>(EPopupType::Popup_ReviewPrompt);
    Find<UI_StarRatingView>(popup, "stars")->SetRating(9);
    EXPECT_EQ(Find<UI_StarRatingView>(popup, "stars")->Rating(), 5) << "clamped to the stars there are";
}

TEST_F(LobbyPopupsTest, TheReviewPromptsCloseButtonTakesARealTapAndClosesItUnanswered)
{
    // Starts without a remembered submission, so the check at the end can only fail if closing
    // stores one.
    Engine::DataFolder::Current().Preferences().DeleteKey(ReviewPromptStorage::SubmittedKey);
    const auto popup = Open<UI_ReviewPromptPopupController>(EPopupType::Popup_ReviewPrompt);
    ASSERT_TRUE(popup);
    // Ends the opening animation at once, so the tap meets the popup in its final state.
    popup->SkipOpenTween();
    const auto close = FindNode(popup, "closeButton");
    ASSERT_TRUE(close);
    // Unlike Click, which calls the button directly, this route can turn a tap down. The button
    // has to be among the nodes the event system offers, and then the tap itself has to succeed or
    // give its reason.
    const auto tappable = Engine::UI::EventSystem::Tappable();
    EXPECT_NE(std::find(tappable.begin(), tappable.end(), close), tappable.end()) << "offered to a tapping player";
    const Engine::UI::TapResult tap = Engine::UI::EventSystem::Tap(*close);
    ASSERT_TRUE(tap.tapped) << tap.reason;
    Tick();
    EXPECT_FALSE(popupChannel->HasActivePopup());
    EXPECT_FALSE(ReviewPromptStorage().HasSubmitted()) << "closing is no answer: the next threshold asks again";
    EXPECT_EQ(review->requests, 0);
}

/// The refund list as the backend sends it with an answer.
void SendRefunds(const std::vector<std::pair<std::string, std::string>>& productsAndDeadlines)
{
    Engine::JsonValue list = Engine::JsonValue::Array();
    std::string text = "[";
    // The text starts as "[", one character long, so the size test leaves out the comma before the
    // first entry and puts one before each later entry. With no pairs the list is "[]".
    for (const auto& [product, deadline] : productsAndDeadlines)
        text += (text.size() > 1 ? "," : "") + std::string(R"({"refundProductId":")") + product
            + R"(","refundDate":"2026-12-01T00:00:00+00:00","remainTime":")" + deadline + R"("})";
    text += "]";
    // The receivers run inside this call: after an empty list the popup is expected to be closed
    // without a tick in between.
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
    // The first deadline is the nearest, 26 hours, 3 minutes and 4 seconds after the clock's
    // start. The other two lie further off, so they are still open when the first one passes.
    SendRefunds({ { "mrv_gem_80", "2026-12-29T02:03:04+00:00" }, { "mrv_gem_500", "2026-12-30T00:00:00+00:00" },
        { "mrv_gem_1200", "2026-12-31T00:00:00+00:00" } });

    const auto popup = Open<UI_RefundWarningPopupController>(EPopupType::Popup_RefundWarning);
    ASSERT_TRUE(popup);
    const auto timer = Find<LocalizedText>(popup, "remainTimeText");
    const auto count = Find<LocalizedText>(popup, "remainCountText");
    // Without a dictionary the key itself is the text. Keys made of bare placeholders therefore
    // show the raw arguments, and the checks do not depend on a translation or on how it pads
    // numbers.
    timer->SetDictionary({});
    count->SetDictionary({});
    timer->SetKey("{0}:{1}:{2}");
    count->SetKey("{0}");
    time->SetClock(*Engine::DateTime::ParseIso("2026-12-28T00:00:00+00:00")); // it ran on while the popup opened
    // Draws again by hand, so the timer is worked out from the clock just set and not from the
    // moment the popup opened.
    popup->Render();
    EXPECT_FALSE(popup->IsBlocked());
    EXPECT_EQ(timer->GetText(), "26:3:4") << "a day and two hours show as 26 hours";
    // One less than the three refunds sent.
    EXPECT_EQ(count->GetText(), "2");
    EXPECT_EQ(Find<LocalizedText>(popup, "descText")->GetKey(), "popup_refund_desc_warning");
    // Before the deadline the popup is a warning and can still be closed.
    EXPECT_TRUE(popup->CloseButtons().at(0)->GetNode().IsActiveSelf());

    // Exactly the first deadline, so no time left already counts as blocked. Setting the clock
    // alone announces nothing; SecondChanged tells the popup that a second has passed, and no
    // Render call is needed here.
    time->SetClock(*Engine::DateTime::ParseIso("2026-12-29T02:03:04+00:00"));
    time->SecondChanged(time->GetNow());
    EXPECT_TRUE(popup->IsBlocked());
    EXPECT_EQ(Find<LocalizedText>(popup, "descText")->GetKey(), "popup_refund_desc_ban");
    EXPECT_FALSE(popup->CloseButtons().at(0)->GetNode().IsActiveSelf()) << "past the deadline it cannot be closed";
    EXPECT_FALSE(timer->GetNode().IsActiveSelf());

    // The block stops the player, not the popup itself: once the backend reports no refunds it
    // closes, even without its close button.
    SendRefunds({});
    EXPECT_FALSE(popupChannel->HasActivePopup()) << "an empty list closes it";
}

TEST_F(LobbyPopupsTest, TheRewardPanelShowsWhatItWillGrantWithTheBonusMarkedAndNoneForAWaveWithoutRewards)
{
    // Built from markup and not from a popup, so the panel stands alone and its slots come from
    // the named prefab.
    const auto panel = Build(
        R"(<RectTransform with="Row UI_StageInfo_RewardPanel" parent="" rewardSlotPrefab="lobby/StageRewardSlot"/>)")
                           ->GetComponent<UI_StageInfo_RewardPanel>();
    constexpr int Exp = 90004;
    constexpr int Normal = static_cast<int>(EDifficultyLevel::Normal);
    // Wave 3 of Normal pays 30 gold and 15 experience; experience is kept from the bonus.
    panel->SetBonusExcludeFilter([](int index) { return index == Exp; });
    // The energy multiplier also applies to what the filter keeps from the bonus: gold is 30 x 2 x
    // 3 = 180, experience 15 x 3 = 45. Filter and multiplier are set before Setup fills the slots.
    panel->SetEnergyMultiplier(3, {});
    panel->Setup(3, Normal, 2.0f);
    // Long enough for the slots' opening animation to end; the scale check below expects exactly
    // 1.
    Ticks(60);
    // Asks for the amounts with the same wave, difficulty and bonus as Setup, so entry 0 and slot
    // 0 are both the gold, and entry 1 and slot 1 the experience.
    const auto entries = panel->GetRewardEntries(3, Normal, 2.0f);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].Amount, 180) << "doubled and tripled";
    EXPECT_EQ(entries[1].Amount, 45) << "tripled only";
    ASSERT_EQ(panel->ShownSlotCount(), 2);
    // Reads the bonus mark from the slot's template; a slot without such a label counts as
    // unmarked.
    const auto shown = [](const Engine::Ref<UI_ItemSlotController>& slot) {
        const auto label
            = slot->GetNode().FindInChildren([](const Engine::Node& n) { return n.Name() == "bonusLabel"; });
        return label && label->IsActiveSelf();
    };
    EXPECT_TRUE(shown(panel->RewardSlots()[0]));
    EXPECT_FALSE(shown(panel->RewardSlots()[1]));
    EXPECT_EQ(panel->RewardSlots()[0]->GetNode().LocalScale(), glm::vec3(1)) << "popped open";

    // No rewards exist for a wave this high. Setting the panel up again has to clear the two slots
    // of wave 3, not add to them.
    panel->Setup(1000, Normal, 1.0f);
    Tick();
    EXPECT_EQ(panel->ShownSlotCount(), 0);
    // Hiding the slots would satisfy the check above; the pool's count shows that they were really
    // given back.
    EXPECT_EQ(pool->GetActiveCount(panel->GetRewardSlotPoolKey()), 0) << "the earlier slots went back to the pool";
}

TEST_F(LobbyPopupsTest, TheItemInfoNamesARewardAndFillsASpellsOrARelicsNumbers)
{
    // Relic 30001 gives 3 % at level 1 and 1 % a level more; idle relic 31001 has a fixed 10.
    struct Case {
        int index;
        int relicLevel;
        std::optional<std::vector<float>> values;
    };
    const Case cases[] = {
        { 30001, 0, std::vector<float> { 3.0f } },
        { 30001, 1, std::vector<float> { 3.0f } },
        { 30001, 5, std::vector<float> { 7.0f } },
        { 31001, 5, std::vector<float> { 10.0f } },
        { Gem, 0, std::nullopt },
    };
    for (const Case& c : cases) {
        // Level 5 gives 3 + 4 x 1 = 7, since the first level is already in the base. Level 0 shows
        // the same 3 as level 1, so a relic not yet gained still describes its first level.
        data->UserRelicModel()->SetLevel(30001, c.relicLevel);
        const auto popup = Open<UI_ItemInfoPopupController>(EPopupType::Popup_OutGameItemInfo);
        ASSERT_TRUE(popup);
        // Works from the index alone, so it can be asked before the popup is given an item.
        EXPECT_EQ(popup->BuildDescValues(c.index), c.values) << c.index << " at level " << c.relicLevel;
        popup->SetItemIndex(c.index);
        EXPECT_EQ(Find<LocalizedText>(popup, "nameText")->GetKey(), rewards->GetRewardNameKey(c.index));
        const auto desc = Find<LocalizedText>(popup, "descText");
        EXPECT_EQ(desc->GetKey(), rewards->GetRewardDescKey(c.index));
        // A placeholder left in the text would mean that the description was shown without its
        // value.
        EXPECT_EQ(desc->GetText().find("{0}"), std::string::npos) << desc->GetText();
        popup->Close();
        Tick();
    }
    // A spell shows its skill's values.
    const auto popup = Open<UI_ItemInfoPopupController>(EPopupType::Popup_OutGameItemInfo);
    ASSERT_TRUE(popup);
    const auto spellValues = popup->BuildSpellDescValues(100001);
    // Needed before the comparison: two empty optionals are equal, so without it the next check
    // would pass with no values at all.
    ASSERT_TRUE(spellValues);
    // The general method recognizes a spell's index and gives the same values as the spell's own.
    EXPECT_EQ(popup->BuildDescValues(100001), spellValues);
    EXPECT_FALSE(popup->BuildSpellDescValues(1)) << "no such spell";
}

TEST_F(LobbyPopupsTest, ACurrencyPillsTapShowsThatCurrencysInfo)
{
    const auto pill = Build(R"(<CurrencyText id="price" type="Gem" isOnlyCost="true"/>)");
    pill->GetComponent<Engine::UI::Button>()->Click();
    // The pill opens its popup itself, so no callback reaches requests; the newest popup is read
    // from the back of the manager's stack.
    Ticks(3);
    ASSERT_FALSE(popupManager->PopupStack().empty());
    const Engine::Ref<PopupBase> popup = popupManager->PopupStack().back();
    ASSERT_TRUE(dynamic_cast<UI_ItemInfoPopupController*>(popup.TryGet()));
    EXPECT_EQ(Find<LocalizedText>(popup, "nameText")->GetKey(), rewards->GetRewardNameKey(Gem));
}

TEST_F(LobbyPopupsTest, TheStageInfoShowsTheStagesDescriptionAndClosesWithoutOne)
{
    const auto popup = Open<UI_StageInfoPopupController>(EPopupType::Popup_StageInfo);
    ASSERT_TRUE(popup);
    popup->Show(EDifficultyLevel::Hard);
    EXPECT_EQ(Find<LocalizedText>(popup, "stageDescText")->GetKey(), "stage_desc_hard");
    EXPECT_TRUE(popupChannel->HasActivePopup());
    // None has no description to show, so Show closes the popup before it returns; no tick is
    // needed.
    popup->Show(EDifficultyLevel::None);
    EXPECT_FALSE(popupChannel->HasActivePopup());
}

TEST_F(LobbyPopupsTest, TheStageButtonShowsTheStageOfTheDifficultyChosenForTheNextBattle)
{
    // One button serves all three rounds, so it has to read the chosen difficulty at each click
    // and not when it is built.
    const auto button
        = Build(R"(<CustomButton with="UI_PopupOpener UI_StageInfoButton" popupType="Popup_StageInfo"/>)");
    // Normal, which a new player already has chosen, comes last: the first round cannot pass on
    // the default.
    for (const auto& [difficulty, key] :
        { std::pair(EDifficultyLevel::Hell, "stage_desc_hell"), std::pair(EDifficultyLevel::Hard, "stage_desc_hard"),
            std::pair(EDifficultyLevel::Normal, "stage_desc_normal") }) {
        data->UserInGameModel()->SetDifficulty(difficulty);
        button->GetComponent<CustomButton>()->Click();
        Tick();
        ASSERT_FALSE(popupManager->PopupStack().empty()) << key;
        const Engine::Ref<PopupBase> popup = popupManager->PopupStack().back();
        ASSERT_TRUE(dynamic_cast<UI_StageInfoPopupController*>(popup.TryGet()));
        EXPECT_EQ(Find<LocalizedText>(popup, "stageDescText")->GetKey(), key);
        // Closed by type, as no reference came through Open. The 30 ticks let it leave the stack,
        // so the next round does not find the old popup at its back.
        popupChannel->RequestPopupClose(EPopupType::Popup_StageInfo);
        Ticks(30);
    }
}

TEST_F(LobbyPopupsTest, TheDifficultyGuideOpensFromALockedSlotAndTurnsItsPagesWithinBounds)
{
    // A new player has cleared nothing: Hell is locked, and its guide still opens from the slot's button.
    Open<PopupBase>(EPopupType::Popup_DifficultySelect);
    // The chosen Normal wears its gold frame around its tile, not hidden under it.
    const auto inSlot = [this](std::string_view slot, std::string_view name) {
        // Each slot repeats the same node names, so the parent's name picks the slot. The popup is
        // read from requests at the time of the call, so this works only until requests->popup is
        // cleared below.
        return requests->popup->GetNode().FindInChildren([slot, name](const Engine::Node& n) {
            return n.Name() == name && n.Parent() && n.Parent()->Name() == slot;
        });
    };
    // One more tick before the rectangles are measured, so the layout has had time to place them.
    Tick();
    const auto frame = inSlot("slotNormal", "slotSelected")->GetComponent<Engine::UI::RectTransform>()->GetRect();
    const auto tile = inSlot("slotNormal", "slotButton")->GetComponent<Engine::UI::RectTransform>()->GetRect();
    EXPECT_TRUE(inSlot("slotNormal", "slotSelected")->IsActiveSelf());
    EXPECT_GT(frame.width, tile.width);
    EXPECT_GT(frame.height, tile.height);
    const auto hellInfo = requests->popup->GetNode().FindInChildren(
        [](const Engine::Node& n) { return n.Name() == "slotInfo" && n.Parent() && n.Parent()->Name() == "slotHell"; });
    ASSERT_TRUE(hellInfo);
    // From here on the guide is opened by the slot's button and not by Open, so it is looked for
    // under the popup manager.
    requests->popup = {};
    hellInfo->GetComponent<Engine::UI::Button>()->Click();
    Tick();
    const auto guide = popupManager->GetComponentInChildren<UI_DifficultyGuidePopupController>();
    ASSERT_TRUE(guide);
    EXPECT_EQ(Find<LocalizedText>(guide, "guideTitle")->GetKey(), "difficulty_stage_guide_hell_title");
    EXPECT_EQ(guide->PageCount(), 2);
    // The arrows show where one can go: no left arrow on page 0, no right arrow on page 1, the
    // last of the two.
    const auto left = FindNode(guide, "guideLeft");
    const auto right = FindNode(guide, "guideRight");
    EXPECT_FALSE(left->IsActiveSelf());
    EXPECT_TRUE(right->IsActiveSelf());
    guide->HandleRightClick();
    EXPECT_EQ(Find<LocalizedText>(guide, "guideDesc")->GetKey(), "difficulty_stage_guide_desc_hell_1");
    EXPECT_TRUE(FindNode(guide, "guideHellPage1")->IsActiveSelf());
    EXPECT_FALSE(FindNode(guide, "guideHellPage0")->IsActiveSelf());
    EXPECT_FALSE(right->IsActiveSelf());
    // Calls the handler although its arrow is hidden, so the limit has to be kept by the page
    // index itself and not just by hiding the button.
    guide->HandleRightClick();
    EXPECT_EQ(guide->PageIndex(), 1) << "no page beyond the last";
    // Dots count from 0, so guideDot2 would belong to a third page.
    EXPECT_FALSE(FindNode(guide, "guideDot2")->IsActiveSelf()) << "a dot per page";

    guide->Show(EDifficultyLevel::Tutorial);
    EXPECT_FALSE(guide->GetNode().IsActiveSelf()) << "no pages for the tutorial's stage: closed at once";
}

TEST_F(LobbyPopupsTest, TheNoticeListShowsTheBackendsNoticesAndOpensOneOrSaysThereAreNone)
{
    using Engine::Testing::HttpAnswer;
    // The answers are given in order: the first opening of the list gets two notices, the second a
    // server error. Only n2 has a click action, which the link checks below build on.
    BackendClientTesting::ScriptedServer server({
        HttpAnswer(200, "",
            R"({"code":200,"data":{"notices":[{"id":"n2","title":"Winter event","content":"- Snow\n- Gifts","createdAt":"2026-12-27T00:00:00Z","click_action":"OPEN_URL|https://example.org/winter"},{"id":"n1","title":"Welcome","content":"Hello","createdAt":"2026-12-01T00:00:00Z"}]}})"),
        HttpAnswer(500, "", ""),
    });
    // Ticks until the load is done, but for 600 rounds at most, so an answer that never comes
    // fails the checks that follow and does not hang the test.
    const auto settle = [](const Engine::Task<>& task) {
        for (int i = 0; i < 600 && !task.IsDone(); ++i) {
            Engine::HttpClient::Shared().WaitForActivity(std::chrono::milliseconds(2));
            Tick();
        }
    };
    ServerMy::EnterPlayMode(); // the account state reads the notices out of the answer
    // A graph of just the notice dot, loaded before the collector is initialized and before the
    // list opens, so the slots' dots have it from the start.
    RedDotGraph::Load(R"([{"name": "Lobby_Notice", "type": "RedDotData_Notice"}])");
    RedDotCollector::InitializeAll();
    const auto dotOf = [](const Engine::Ref<UI_NoticeSlot>& slot) {
        return slot->GetNode().Find("noticeButton/noticeDot")->IsActiveSelf();
    };
    const auto list = Open<UI_NoticePopupController>(EPopupType::Popup_Notice);
    ASSERT_TRUE(list);
    // Opening the list starts its load; the slots are not filled until that task is done.
    settle(list->CurrentLoad());
    const auto view = list->GetNode().GetComponent<UI_NoticePopupView>();
    ASSERT_EQ(view->Slots().size(), ServerMy::Notice().Notices().size());
    ASSERT_FALSE(view->Slots().empty()) << "the answer's notices reached the list";
    EXPECT_FALSE(FindNode(list, "noticeEmpty")->IsActiveSelf());
    const auto first = view->Slots().front();
    EXPECT_EQ(first->GetNode().Find("noticeButton/noticeTitle")->GetComponent<Engine::UI::Label>()->Text(),
        ServerMy::Notice().Notices().front().Title);

    EXPECT_TRUE(dotOf(first)) << "nothing read yet";
    EXPECT_TRUE(RedDotGraph::Find("Lobby_Notice")->IsNotice());

    // One click does two things: it marks the notice as read, which clears its dot, and opens its
    // detail. The other notice has to keep its dot.
    first->HandleClick();
    Tick();
    const auto detail = popupManager->GetComponentInChildren<UI_NoticeDetailPopupController>();
    ASSERT_TRUE(detail);
    EXPECT_FALSE(dotOf(first)) << "opened, so read";
    EXPECT_TRUE(dotOf(view->Slots().back()));
    // IsShowing answers for alerts, so it is false even though the popup shows this very notice.
    EXPECT_FALSE(detail->IsShowing(first->Info())) << "opened from the list, not as an alert";
    EXPECT_EQ(FindNode(detail, "titleText")->GetComponent<Engine::UI::Label>()->Text(), first->Info()->Title);
    EXPECT_TRUE(FindNode(detail, "linkButtonArea")->IsActiveSelf()) << "the notice has a link to open";
    // The last slot is "Welcome", which has no link. Reusing the open popup shows that the link
    // area left by the first notice is hidden again.
    detail->SetNotice(view->Slots().back()->Info());
    EXPECT_FALSE(FindNode(detail, "linkButtonArea")->IsActiveSelf());
    detail->Close();
    list->Close();
    Tick();

    // The backend fails: a toast, and the list says there is nothing.
    const auto again = Open<UI_NoticePopupController>(EPopupType::Popup_Notice);
    settle(again->CurrentLoad());
    EXPECT_TRUE(FindNode(again, "noticeEmpty")->IsActiveSelf());
    // The slot filled by the first load still exists but is switched off, so no old notice stands
    // beside the empty message.
    EXPECT_FALSE(view->Slots().front()->GetNode().IsActiveSelf());
    EXPECT_EQ(requests->toasts.back().first, EToastType::Toast_Negative);
    // The session, the backend's address and password, and the red dots are static and outlive the
    // fixture. Left in place, they would carry over into the next test.
    CavrixTransport::ClearSession();
    CavrixConfig::BaseUrl.clear();
    CavrixConfig::Password.clear();
    RedDotGraph::Unload();
    RedDotCollector::Clear();
}

TEST_F(LobbyPopupsTest, ANoticeReadsWithoutItsPictureUntilOneArrivesAndOffersTheHideTodayToggleOnlyToAnAlert)
{
    // Atomic because the server may answer on a thread of its own, and declared before the server,
    // whose handler holds it by reference.
    std::atomic<int> asked = 0;
    Engine::Testing::LoopbackServer pictures([&asked](Engine::Testing::LoopbackServer::Exchange& exchange) {
        ++asked;
        exchange.send(Engine::Testing::HttpAnswer(404, "", ""));
    });
    const auto detail = Open<UI_NoticeDetailPopupController>(EPopupType::Popup_NoticeDetail);
    ASSERT_TRUE(detail);
    const auto view = detail->GetNode().GetComponent<UI_NoticeDetailPopupView>();
    ASSERT_TRUE(view);
    // The argument asks for inactive nodes as well; the toggle is hidden unless an alert allows
    // it.
    const auto toggle = detail->GetNode().GetComponentInChildren<UI_NoticeTodayHideToggle>(true);
    ASSERT_TRUE(toggle);
    const auto settle = [&view] {
        for (int i = 0; i < 600 && view->IsImageLoading(); ++i) {
            Engine::HttpClient::Shared().WaitForActivity(std::chrono::milliseconds(2));
            Tick();
        }
    };

    auto pictured = std::make_shared<NoticeInfo>();
    pictured->Title = "Pictured";
    pictured->ImageUrl = pictures.Url("/missing.png");
    // Allowed here on purpose: SetNotice must still hide the toggle, which takes both an alert and
    // this permission.
    pictured->AllowDontShowToday = true;
    detail->SetNotice(pictured);
    EXPECT_TRUE(view->IsImageLoading());
    EXPECT_FALSE(FindNode(detail, "imageArea")->IsActiveSelf()) << "the text reads alone while the picture loads";
    EXPECT_FALSE(toggle->GetNode().IsActiveSelf()) << "opened from the list: no toggle";
    settle();
    EXPECT_FALSE(view->IsImageLoading());
    // One request for one notice: the 404 is not tried again.
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(FindNode(detail, "imageArea")->IsActiveSelf()) << "a failed download leaves it hidden";
    EXPECT_FALSE(view->LoadedTexture());

    // A notice without a picture asks for none, and a clear drops a download in flight.
    auto plain = std::make_shared<NoticeInfo>();
    plain->Title = "Plain";
    // No tick comes between the two calls, so the first download is still under way when the plain
    // notice replaces it, and the loading state has to end at once.
    detail->SetNotice(pictured);
    detail->SetNotice(plain);
    EXPECT_FALSE(view->IsImageLoading()) << "the earlier download was dropped";

    // An alert shows the toggle unchecked when its notice allows it; a tap checks it, the next open unchecks it.
    detail->SetAlert(pictured);
    EXPECT_TRUE(toggle->GetNode().IsActiveSelf());
    EXPECT_FALSE(toggle->IsOn());
    toggle->HandleClick();
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(FindNode(detail, "todayHideCheck")->IsActiveSelf());
    // The toggle was left checked by the tap. A new alert has to reset it as well as hide it, or
    // the choice made for one notice would count for the next.
    detail->SetAlert(plain);
    EXPECT_FALSE(toggle->GetNode().IsActiveSelf()) << "this notice does not allow it";
    EXPECT_FALSE(toggle->IsOn());
    settle();

    // A wide picture is narrowed to the popup's width, keeping its proportions; a narrow one keeps its size.
    const auto rect = FindNode(detail, "noticeImage")->GetComponent<Engine::UI::RectTransform>();
    const struct {
        int width, height;
        glm::vec2 shown;
    } sizes[] = { { 1680, 600, { 840, 300 } }, { 840, 200, { 840, 200 } }, { 400, 300, { 400, 300 } } };
    // The limit is 840 wide: 1680 x 600 is halved to 840 x 300, a picture of exactly 840 stays as
    // it is, and 400 x 300 is not enlarged. The sizes are passed in directly, so no picture has to
    // be downloaded.
    for (const auto& size : sizes) {
        view->ApplyImageSize(size.width, size.height);
        EXPECT_EQ(rect->SizeDelta(), size.shown) << size.width << " x " << size.height;
    }
    detail->Close();
    Tick();
}

} // namespace
} // namespace Morvane::Template::Testing
