#include "ToolkitFixture.h"
#include "engine/base/Time.h"
#include "engine/render/Geometry.h"
#include "engine/render/ScreenLayout.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/text/TextEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/battle/rules/RulesTesting.h"
#include "game/battle/rules/economy/SpellQuantumCallbacks.h"
#include "game/battle/rules/flow/GameResultHandler.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/session/MatchPhaseTracker.h"
#include "game/core/channels/ServiceEventChannel.h"
#include "game/core/channels/WaveEventChannel.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "game/tables/spell/SpecData_Spell.h"
#include "game/ui/battle/UI_InGameExitButton.h"
#include "game/ui/battle/communication/UI_ProfileBubbleView.h"
#include "game/ui/toolkit/popup/ActivePopupRegistry.h"
#include "game/ui/toolkit/popup/PopupBase.h"
#include "game/ui/toolkit/toast/ToastBase.h"
#include "game/ui/toolkit/toast/ToastClearance.h"
#include "game/ui/toolkit/toast/UI_DefaultToastController.h"
#include "game/ui/toolkit/toast/UI_HeroSummonToastController.h"
#include "game/ui/toolkit/toast/UI_SpellSummonToastController.h"
#include "game/ui/toolkit/toast/UI_WaveStartToastController.h"
#include "simulation/events/SimulationEvents.h"

#include <gtest/gtest.h>
#include <optional>

namespace Morvane::Template::Testing {

/// Takes the toasts it is handed, with the time each arrived.
class ToastUser final : public Engine::Object {
public:
    void Shown(Engine::Ref<ToastBase> toast)
    {
        toasts.push_back(std::move(toast));
        times.push_back(Engine::Time::ScaledTime());
    }
    std::vector<Engine::Ref<ToastBase>> toasts;
    std::vector<double> times;
};

constexpr EToastType Persistent = EToastType::Toast_PvPAttack;

class ToastManagerTest : public ToolkitFixture {
protected:
    void SetUp() override
    {
        AddToast(Persistent, R"(<ToastFrame with="UI_DefaultToastController" isQueueType="false" isPersistent="true">
  <Label id="toastMsg" fill="true" with="LocalizedText"/>
</ToastFrame>)");
        ToolkitFixture::SetUp();
        toastManager->Initialize();
    }
    void Request(EToastType type, const std::string& key = "toast_boss_wave")
    {
        toastChannel->RequestToastOpen(
            type, key, Callback<void(Engine::Ref<ToastBase>)>(user.Get(), &ToastUser::Shown));
    }
    size_t Shown() const { return toastManager->ActiveToasts().size(); }
    Engine::Owned<ToastUser> user = Engine::New<ToastUser>();
};

TEST_F(ToastManagerTest, QueuedToastsShowOneAfterAnotherEachForItsDuration)
{
    const double start = Engine::Time::ScaledTime();
    EXPECT_TRUE(toastManager->IsQuiet());
    for (int i = 0; i < 3; ++i)
        Request(EToastType::Toast_Default);
    EXPECT_FALSE(toastManager->IsQuiet()) << "asked for, the toasts are on their way";
    Tick();
    ASSERT_EQ(user->toasts.size(), 1u);
    EXPECT_EQ(pool->GetActiveCount("Toast_Default"), 1) << "the next is spawned only when this one closed";
    EXPECT_TRUE(ActiveToastRegistry::HasActiveToast());
    EXPECT_EQ(user->toasts[0]->ToastKey(), "Toast_Default");
    EXPECT_EQ(user->toasts[0]->Body()->Name(), "banner");
    while (user->toasts.size() < 3 && Engine::Time::ScaledTime() - start < 20) {
        Tick();
        ASSERT_FALSE(toastManager->IsQuiet()) << "not quiet between one toast and the next either";
    }
    ASSERT_EQ(user->toasts.size(), 3u);
    EXPECT_NEAR(user->times[1] - user->times[0], 3, 0.05);
    EXPECT_NEAR(user->times[2] - user->times[1], 3, 0.05);
    EXPECT_TRUE(user->toasts[0] == user->toasts[1]) << "the pooled copy comes back";

    Ticks(200);
    EXPECT_EQ(Shown(), 0u);
    EXPECT_FALSE(ActiveToastRegistry::HasActiveToast());
    EXPECT_TRUE(toastManager->IsQuiet());
    EXPECT_EQ(pool->GetActiveCount("Toast_Default"), 0);
}

TEST_F(ToastManagerTest, ABareMessageAlreadyShowingStartsItsTimeAgainAndOneQueuedIsNotQueuedTwice)
{
    const Callback<void(Engine::Ref<ToastBase>)> none;
    for (int tap = 0; tap < 5; ++tap) // the speed tapped again and again
        toastChannel->RequestToastOpen(EToastType::Toast_Default02, "toast_speed_change_2x", none);
    Tick();
    ASSERT_EQ(Shown(), 1u);
    const Engine::Ref<ToastBase> shown = toastManager->ActiveToasts()[0];
    EXPECT_EQ(shown->MsgKey(), "toast_speed_change_2x");
    EXPECT_EQ(toastManager->QueuedCount(), 0u);

    // Tapped again 2 s into its 3 s with nothing waiting, the message stays 3 s from the tap, and pops up anew.
    Ticks(60 * 2);
    toastChannel->RequestToastOpen(EToastType::Toast_Default02, "toast_speed_change_2x", none);
    Tick();
    EXPECT_LT(shown->Body()->LocalScale().y, 0.5f) << "its pop starts again";
    Ticks(60 * 2);
    ASSERT_EQ(Shown(), 1u);
    EXPECT_EQ(toastManager->ActiveToasts()[0]->MsgKey(), "toast_speed_change_2x") << "4 s after it first showed";

    // With others waiting, taps every 2 s do not hold them back: the first repeat waits after them, once.
    toastChannel->RequestToastOpen(EToastType::Toast_Default02, "toast_speed_change_1x", none);
    toastChannel->RequestToastOpen(EToastType::Toast_Default02, "toast_speed_change_1x", none);
    Request(EToastType::Toast_Default); // with a callback, which may fill its own content: always queued
    Request(EToastType::Toast_Default);
    Tick();
    EXPECT_EQ(toastManager->QueuedCount(), 3u) << "one other message and the two requests with a callback";
    toastChannel->RequestToastOpen(EToastType::Toast_Default02, "toast_speed_change_2x", none);
    Tick();
    EXPECT_EQ(toastManager->QueuedCount(), 4u) << "the repeat waits after the others";
    Ticks(60 * 2); // the message's 3 s from its last restart are up
    toastChannel->RequestToastOpen(EToastType::Toast_Default02, "toast_speed_change_2x", none);
    Tick();
    EXPECT_EQ(toastManager->QueuedCount(), 3u) << "the two requests with a callback and the repeat, once";
    ASSERT_EQ(Shown(), 1u);
    EXPECT_EQ(toastManager->ActiveToasts()[0]->MsgKey(), "toast_speed_change_1x") << "at its time";
}

// A summon tapped on a full board while "Bounty claimed!", "A bounty target appeared!", a wave's or the boss's banner
// showed answered only once the banner had gone, when the player had looked away: a refusal shows at once, clear of
// the banner, and taps again and again start its time again rather than stacking copies of it.
TEST_F(ToastManagerTest, ARefusalShowsAtOnceWhileABannerShows)
{
    const Callback<void(Engine::Ref<ToastBase>)> none;
    const std::pair<EToastType, const char*> banners[] = {
        { EToastType::Toast_BossClear, "toast_bounty_killed" },
        { EToastType::Toast_BossClear, "toast_boss_clear" },
        { EToastType::Toast_Default02, "toast_bounty_spawned" },
        { EToastType::Toast_WaveStart, "toast_wave_start" },
        { EToastType::Toast_Boss, "toast_boss_wave" },
    };
    for (const auto& [type, key] : banners) {
        SCOPED_TRACE(key);
        toastChannel->RequestToastOpen(type, key, none);
        Ticks(30); // past the banner's show tween
        for (int tap = 0; tap < 3; ++tap)
            toastChannel->RequestToastOpen(EToastType::Toast_Negative_NoneTouch, "toast_max_spell_count", none);
        Tick();
        ASSERT_EQ(Shown(), 2u);
        Ticks(30);
        toastChannel->RequestToastOpen(EToastType::Toast_Negative_NoneTouch, "toast_max_spell_count", none);
        Tick();
        ASSERT_EQ(Shown(), 2u) << "tapped again, it starts again rather than stand twice";
        const Engine::Ref<ToastBase> banner = toastManager->ActiveToasts()[0];
        const Engine::Ref<ToastBase> refusal = toastManager->ActiveToasts()[1];
        EXPECT_EQ(banner->MsgKey(), key);
        EXPECT_EQ(refusal->MsgKey(), "toast_max_spell_count");
        EXPECT_TRUE(Engine::Intersect(banner->BodyScreenRect(), refusal->BodyScreenRect()).IsEmpty());
        toastChannel->AllToastClose();
    }
}

TEST_F(ToastManagerTest, ClosingByKindOrByTapEndsTheQueuedToastAndTheNextFollows)
{
    Request(EToastType::Toast_Default);
    Request(EToastType::Toast_Boss);
    Request(EToastType::Toast_Default);
    Tick();
    toastChannel->RequestToastClose(EToastType::Toast_Default);
    Ticks(2);
    ASSERT_EQ(user->toasts.size(), 2u);
    EXPECT_EQ(user->toasts[1]->ToastKey(), "Toast_Boss");
    user->toasts[1]->RequestClose();
    Ticks(2);
    ASSERT_EQ(user->toasts.size(), 3u);
    const auto tap = user->toasts[2]->GetNode().Find("banner/closeButton")->GetComponent<Engine::UI::Button>();
    tap->Click();
    Ticks(2);
    EXPECT_EQ(Shown(), 0u);
}

// A toast moved only up or down finds the nearest free height that covers no mark and stays on screen. Over a mark
// that sends notices down (the first `downward` marks) it takes the nearest free height under its own, however near
// one above is; with none free under it, the nearest above. Over other marks only, it takes the nearest.
TEST(ToastClearanceTest, AToastGoesToTheNearestFreeHeightOnScreenAndUnderAMarkThatSendsNoticesDown)
{
    const Engine::Rect toast { 100, 500, 400, 100 }; // centre at 550
    const struct {
        const char* what;
        std::vector<Engine::Rect> marks;
        size_t downward;
        float expected;
    } cases[] = {
        { "nothing in the way", {}, 0, 550 },
        { "a mark beside it", { { 600, 400, 200, 300 } }, 0, 550 },
        { "a popup frame over it, nearer its top", { { 50, 300, 500, 280 } }, 0, 640 },
        { "a text box over it, nearer its bottom", { { 50, 520, 500, 300 } }, 0, 460 },
        { "no room above on screen", { { 50, 450, 500, 480 } }, 0, 390 },
        { "above one mark is another", { { 50, 450, 500, 150 }, { 50, 610, 500, 300 } }, 0, 390 },
        { "nowhere free", { { 0, 0, 600, 1000 } }, 0, 550 },
        { "a frame that sends notices down, nearer its top", { { 50, 300, 500, 280 } }, 1, 240 },
        { "under the downward mark is another", { { 50, 450, 500, 150 }, { 50, 200, 500, 180 } }, 1, 140 },
        { "no room under the downward mark on screen", { { 50, 0, 500, 580 } }, 1, 640 },
    };
    for (const auto& c : cases) {
        const std::span<const Engine::Rect> downward = std::span(c.marks).first(c.downward);
        EXPECT_FLOAT_EQ(ToastClearance::ClearHeight(toast, c.marks, 0, 1000, 10, downward), c.expected) << c.what;
    }
    const std::vector<Engine::Rect> frame { { 50, 300, 500, 280 } }, beside { { 600, 0, 200, 100 } };
    EXPECT_FLOAT_EQ(ToastClearance::ClearHeight(toast, frame, 0, 1000, 10, beside), 640) << "a mark it does not cover";
}

// Other notices it keeps clear of too while that leaves it a free height; with none, it lies over a notice where it
// is clear of the marks alone (under a mark that sends it down, when it can) rather than over a mark. In a duel's
// first seconds the ban list took the spells, and a refusal sent down off the lanes went up over the wave instead.
TEST(ToastClearanceTest, WithNoRoomOffTheOtherNoticesAToastLiesOverOneRatherThanOverAMark)
{
    const Engine::Rect toast { 100, 500, 400, 100 }; // centre at 550
    const Engine::Rect lanes { 0, 300, 600, 400 }, board { 0, 200, 600, 90 }, wave { 100, 800, 400, 150 };
    const Engine::Rect list { 50, 40, 500, 150 };
    const struct {
        const char* what;
        std::vector<Engine::Rect> marks; // the first sends notices down
        std::vector<Engine::Rect> notices;
        float expected;
    } cases[] = {
        { "the list leaves the top bar free", { lanes, board }, { list }, 760 },
        { "the list under the board, the wave marked", { lanes, board, wave }, { list }, 140 },
        { "no list", { lanes, board, wave }, {}, 140 },
        { "nowhere free of the marks either", { lanes, { 0, 0, 600, 300 }, wave }, { list }, 550 },
    };
    for (const auto& c : cases) {
        const std::span<const Engine::Rect> downward = std::span(c.marks).first(1);
        EXPECT_FLOAT_EQ(ToastClearance::ClearHeight(toast, c.marks, 0, 1000, 10, downward, c.notices), c.expected)
            << c.what;
    }
}

// A toast moved only sideways stays where it is when it covers nothing, else goes just beside a mark it covers, on the
// nearer side that is free and on screen; with neither side free it has no place across.
TEST(ToastClearanceTest, AToastStepsAsideToTheNearerFreeSideOfWhatItCovers)
{
    const Engine::Rect toast { 300, 500, 400, 100 }; // centre at 500, across a screen 0 to 1000
    const struct {
        const char* what;
        std::vector<Engine::Rect> marks;
        std::optional<float> expected;
    } cases[] = {
        { "nothing in the way", { { 0, 700, 1000, 100 } }, 500 },
        { "a bubble over its right end", { { 650, 450, 150, 150 } }, 440 },
        { "a bubble over its left end", { { 200, 450, 150, 150 } }, 560 },
        { "a mark right of its middle", { { 480, 450, 80, 150 } }, 270 },
        { "a button where the nearer side would be", { { 480, 450, 80, 150 }, { 100, 500, 50, 50 } }, 770 },
        { "no room on either side", { { 250, 450, 500, 150 } }, std::nullopt },
        { "a band across the screen", { { 0, 520, 1000, 40 } }, std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToastClearance::ClearAcross(toast, c.marks, 0, 1000, 10), c.expected) << c.what;
}

// A bounty notice that comes while a popup is open moves clear of the popup's frame, and back once it closes.
TEST_F(ToastManagerTest, AToastKeepsClearOfAnOpenPopupsFrameAndGoesBackWhenItCloses)
{
    toastChannel->RequestToastOpen(EToastType::Toast_Default02, "toast_bounty_spawned", {});
    Tick();
    ASSERT_EQ(Shown(), 1u);
    const auto banner = toastManager->ActiveToasts()[0]->Body()->GetComponent<Engine::UI::RectTransform>();
    Ticks(30); // past the show tween
    const Engine::Rect rest = banner->ScreenRect();

    const Engine::Ref<Engine::Node> popup = canvas->GetNode().CreateChild("frame");
    const auto frame = Engine::UI::RectTransform::Ensure(*popup);
    frame->SetSizeDelta({ 900, 1000 });
    frame->SetAnchoredPosition({ 0, -150 }); // its top edge crosses the toast
    popup->AddComponent<ToastClearance>();
    Ticks(30); // a toast already on screen glides there
    const Engine::Rect mark = frame->ScreenRect();
    ASSERT_LT(mark.Top(), rest.Top());
    ASSERT_GT(mark.Top(), rest.Bottom());
    const Engine::Rect moved = banner->ScreenRect();
    EXPECT_GE(moved.Bottom(), mark.Top()) << "above the frame, the nearer side";
    EXPECT_FLOAT_EQ(moved.height, rest.height);

    popup->SetActive(false);
    Ticks(30);
    EXPECT_NEAR(banner->ScreenRect().y, rest.y, 0.5f) << "back at its own height";
}

// A refusal in the lobby stands under its title and top bar, which are marks. When a popup opened over the screen,
// those marks still counted, and a taller popup left no room between them and its frame: the refusal jumped below the
// popup. Under an open popup's dimmer only the popup's own marks count: the refusal goes back to its own height, clear
// of the frame, and under the screen's marks again once the popup closes.
TEST_F(ToastManagerTest, UnderAnOpenPopupOnlyThePopupsMarksCount)
{
    toastChannel->RequestToastOpen(EToastType::Toast_Negative, "toast_not_enough_currency", {});
    Ticks(30); // past the show tween
    ASSERT_EQ(Shown(), 1u);
    const auto banner = toastManager->ActiveToasts()[0]->Body()->GetComponent<Engine::UI::RectTransform>();
    const Engine::Rect rest = banner->ScreenRect();

    // A band of the screen over the refusal's own height, as the lobby's title is.
    const Engine::Ref<Engine::Node> band = canvas->GetNode().CreateChild("band");
    const auto bandRect = Engine::UI::RectTransform::Ensure(*band);
    bandRect->SetSizeDelta({ 1080, 300 });
    bandRect->SetAnchoredPosition({ 0, 800 });
    band->AddComponent<ToastClearance>();
    Ticks(3);
    const Engine::Rect mark = bandRect->ScreenRect();
    ASSERT_FALSE(Engine::Intersect(mark, rest).IsEmpty());
    const Engine::Rect underTheBand = banner->ScreenRect();
    EXPECT_LE(underTheBand.Top(), mark.Bottom()) << "under the screen's mark";

    popupChannel->RequestPopupOpen(EPopupType::Popup_CommonAlert);
    Ticks(30);
    ASSERT_EQ(ActivePopupRegistry::Active().size(), 1u);
    const Engine::Rect frame
        = ActivePopupRegistry::Active()[0]->Body()->GetComponent<Engine::UI::RectTransform>()->ScreenRect();
    const Engine::Rect overThePopup = banner->ScreenRect();
    EXPECT_NEAR(overThePopup.y, rest.y, 0.5f) << "at its own height, the band being under the dimmer";
    EXPECT_TRUE(Engine::Intersect(overThePopup, frame).IsEmpty()) << "clear of the popup's frame";

    popupChannel->RequestPopupClose(EPopupType::Popup_CommonAlert);
    Ticks(30);
    EXPECT_NEAR(banner->ScreenRect().y, underTheBand.y, 0.5f) << "under the band again";
}

// In a battle, a refusal (not enough coins, a full board) in the top bar stood over the lives for its seconds, and
// then over the wave's panel, hiding the wave, its timer and its progress: it keeps clear of both, and of the damage
// share's bar, and stands under them, between the profile cards and the buttons beside them, on a phone's window, a
// 3:4 one and a tall phone's.
// While the partner's emoticon showed under his card, the refusal went under that too, over the middle of the
// partner's board: it steps aside of the bubble and stays right under the lives.
TEST_F(ToastManagerTest, ARefusalInABattleLeavesTheLivesInSight)
{
    const Engine::Ref<Engine::Node> hud = AddBattleHud();
    ASSERT_TRUE(hud);
    const auto rectOf = [&](std::string_view name) {
        return FindNamed(*hud, name)->GetComponent<Engine::UI::RectTransform>()->ScreenRect();
    };
    const Engine::Ref<Engine::Node> partner = FindNamed(*hud, "partnerProfile");
    const auto partnerBubble = FindNamed(*partner, "bubble")->GetComponent<UI_ProfileBubbleView>();
    const auto partnerEmote = FindNamed(*partner, "bubbleEmoteBox")->GetComponent<Engine::UI::RectTransform>();
    toastChannel->RequestToastOpen(EToastType::Toast_Negative, "toast_not_enough_currency", {});
    for (const auto [width, height] : { std::pair { 540, 960 }, std::pair { 720, 960 }, std::pair { 540, 1170 } }) {
        Engine::UI::Canvas::SetScreen(Engine::ScreenLayout::ForWindow(width, height));
        partnerBubble->ShowEmote("battle/emotes/Emote_Happy", 10);
        Ticks(30); // past the show tween
        ASSERT_EQ(Shown(), 1u);
        ASSERT_TRUE(partnerEmote->GetNode().IsActiveInHierarchy());
        const Engine::Rect banner
            = toastManager->ActiveToasts()[0]->Body()->GetComponent<Engine::UI::RectTransform>()->ScreenRect();
        const std::string where = std::to_string(width) + " x " + std::to_string(height);
        EXPECT_TRUE(Engine::Intersect(banner, rectOf("lifePanel")).IsEmpty()) << where;
        EXPECT_TRUE(Engine::Intersect(banner, rectOf("wavePanel")).IsEmpty()) << where;
        EXPECT_LE(banner.Top(), rectOf("lifePanel").y) << "under the lives, at " << where;
        // Right under them and the damage share's bar that hangs below them, 12 units off: 6 window pixels on these
        // screens.
        const float under = std::min(rectOf("lifePanel").y, rectOf("dealShareSlider").y);
        EXPECT_TRUE(Engine::Intersect(banner, rectOf("dealShareSlider")).IsEmpty()) << where;
        EXPECT_GE(banner.Top(), under - 7) << "not pushed on down over the field, at " << where;
        EXPECT_TRUE(Engine::Intersect(banner, partnerEmote->ScreenRect()).IsEmpty())
            << "the partner's emoticon, at " << where;
        for (const char* card : { "myProfile", "partnerProfile", "missionButton", "settingButton", "leaveButton",
                 "communicationButton", "quickEmoteButton" })
            EXPECT_TRUE(Engine::Intersect(banner, rectOf(card)).IsEmpty()) << card << " at " << where;
        EXPECT_LE(banner.Top(), rectOf("topHud").Top()) << "on the screen, at " << where;
    }
}

// A summon banner that came while a spell's or a hero's card was open moved off the card's frame, as a notice over
// the popups does, and so went over the top bar: the player's name, the wave and the lives. It draws under the popups,
// whose frame covers it anyway, and keeps clear of the screen's marks as it does with no popup open.
TEST_F(ToastManagerTest, ABannerUnderAnOpenCardKeepsOffTheTopBar)
{
    LayPopupsOverBanners();
    const Engine::Ref<Engine::Node> hud = AddBattleHud();
    ASSERT_TRUE(hud);
    const auto rectOf = [&](std::string_view name) {
        return FindNamed(*hud, name)->GetComponent<Engine::UI::RectTransform>()->ScreenRect();
    };
    Request(EToastType::Toast_HeroSummon);
    Ticks(30);
    ASSERT_EQ(Shown(), 1u);
    const Engine::Ref<ToastBase> banner = toastManager->ActiveToasts()[0];
    const Engine::Rect rest = banner->BodyScreenRect();
    for (const EPopupType card : { EPopupType::Popup_InGameInfo_Spell, EPopupType::Popup_InGameInfo_Hero }) {
        popupChannel->RequestPopupOpen(card);
        Ticks(10);
        ASSERT_EQ(ActivePopupRegistry::Active().size(), 1u);
        const Engine::Rect frame
            = ActivePopupRegistry::Active()[0]->Body()->GetComponent<Engine::UI::RectTransform>()->ScreenRect();
        ASSERT_FALSE(Engine::Intersect(frame, rest).IsEmpty()) << "the card's frame reaches over the banner";
        const Engine::Rect shown = banner->BodyScreenRect();
        EXPECT_NEAR(shown.y, rest.y, 0.5f) << "at its own height, under the card";
        for (const char* mark : { "myProfile", "wavePanel", "lifePanel" })
            EXPECT_TRUE(Engine::Intersect(shown, rectOf(mark)).IsEmpty()) << mark;
        popupChannel->RequestPopupClose(card);
        Ticks(10);
    }
}

// A player who leaves as the match starts saw "Battle start!" over the leave popup's dim, lifted off its frame to stand
// whole above its question: the leave popup lies in the HUD, under the banners' layer. It draws over the battle's
// banners, which lie under its dim at their own height as under any popup, and under the popups' layer.
TEST_F(ToastManagerTest, TheMatchsStartBannerLiesUnderTheLeavePopup)
{
    const Engine::Ref<Engine::UI::Canvas> popupLayer = LayPopupsOverBanners();
    const Engine::Ref<Engine::Node> hud = AddBattleHud();
    ASSERT_TRUE(hud);
    Request(EToastType::Toast_GameStart);
    Ticks(30);
    ASSERT_EQ(Shown(), 1u);
    const Engine::Ref<ToastBase> banner = toastManager->ActiveToasts()[0];
    const Engine::Rect rest = banner->BodyScreenRect();

    FindNamed(*hud, "backKey")->GetComponent<UI_InGameExitButton>()->OpenPopup();
    Ticks(3);
    const Engine::Ref<Engine::Node> leave = FindNamed(*hud, "exitPopup");
    ASSERT_TRUE(leave->IsActiveInHierarchy());
    const Engine::Ref<Engine::Node> dim = FindNamed(*leave, "dimmer");
    const auto layerOf = [](const Engine::Node& node) {
        return node.GetComponent<Engine::UI::RectTransform>()->GetCanvas()->DrawLayer();
    };
    EXPECT_LT(layerOf(banner->GetNode()), layerOf(*dim)) << "under the leave popup's dim";
    EXPECT_LT(layerOf(*dim), popupLayer->DrawLayer()) << "under the popups";
    EXPECT_NEAR(banner->BodyScreenRect().y, rest.y, 0.5f) << "at its own height";
}

// While the tutorial's words wait for a tap anywhere, a notice over the window lets the tap through to them: its close
// button took it, so the tap closed the notice and left the words standing.
TEST_F(ToastManagerTest, AToastLetsTapsThroughToTheTutorialsWordsWhileTheyShow)
{
    Engine::TemplateError error;
    ASSERT_TRUE(Engine::TemplateLibrary::Add("test/Words", "test/Words.xml",
        R"(<RectTransform with="ToastClearance" tapsThrough="true" anchorMin="0.5, 1" anchorMax="0.5, 1" pivot="0.5, 1" sizeDelta="1000, 300"/>)",
        &error))
        << error.Text();
    Request(EToastType::Toast_Default);
    Ticks(30);
    ASSERT_EQ(Shown(), 1u);
    const auto close = user->toasts[0]->GetNode().Find("banner/closeButton")->GetComponent<Engine::UI::Graphic>();
    ASSERT_TRUE(close);
    const glm::vec2 centre = close->GetNode().GetComponent<Engine::UI::RectTransform>()->ScreenRect().Center();
    EXPECT_TRUE(close->Raycast(centre)) << "a notice alone closes on a tap";

    const Engine::Ref<Engine::Node> words = Engine::TemplateLibrary::Instantiate("test/Words", &canvas->GetNode()).root;
    ASSERT_TRUE(words);
    Tick();
    EXPECT_FALSE(close->Raycast(centre)) << "the tap goes on to the words";

    words->SetActive(false);
    Tick();
    EXPECT_TRUE(close->Raycast(centre)) << "with the words gone, a tap closes the notice again";
}

// Lifted above a tall popup (the battle settings), a bounty notice would land on the summon banners' band; it goes on
// to the nearest height clear of both, and the banner keeps its place.
TEST_F(ToastManagerTest, AToastLiftedOffAPopupKeepsClearOfTheSummonBannersToo)
{
    Request(EToastType::Toast_SpellSummon_Epic);
    toastChannel->RequestToastOpen(EToastType::Toast_Default02, "toast_bounty_spawned", {});
    Tick();
    ASSERT_EQ(Shown(), 2u);
    const Engine::Ref<ToastBase> banner = toastManager->ActiveToasts()[0];
    const Engine::Ref<ToastBase> notice = toastManager->ActiveToasts()[1];
    ASSERT_FALSE(banner->IsQueueType());
    Ticks(30);
    const Engine::Rect bannerRest = banner->BodyScreenRect();

    const Engine::Ref<Engine::Node> popup = canvas->GetNode().CreateChild("frame");
    const auto frame = Engine::UI::RectTransform::Ensure(*popup);
    frame->SetSizeDelta({ 900, 970 });
    frame->SetAnchoredPosition({ 0, -15 }); // its top edge 470 over the middle, 85 under the banner's bottom
    popup->AddComponent<ToastClearance>();
    Ticks(30);
    const Engine::Rect moved = notice->BodyScreenRect();
    EXPECT_TRUE(Engine::Intersect(moved, frame->ScreenRect()).IsEmpty()) << "off the popup's frame";
    EXPECT_TRUE(Engine::Intersect(moved, banner->BodyScreenRect()).IsEmpty()) << "off the summon banner";
    EXPECT_GE(moved.Bottom(), bannerRest.Top()) << "above the banner, the nearer side";
    EXPECT_NEAR(banner->BodyScreenRect().y, bannerRest.y, 0.5f) << "the banner stays";
}

// A summon banner that comes while a notice stands lifted off a popup, in the banner's band, moves the notice on to a
// free height on the frame the banner shows, without crossing what lies between: a glide drew it over the lanes.
TEST_F(ToastManagerTest, ANoticeMovedByABannerStandsAtItsNewPlaceAtOnce)
{
    toastChannel->RequestToastOpen(EToastType::Toast_Default02, "toast_bounty_spawned", {});
    Tick();
    ASSERT_EQ(Shown(), 1u);
    const Engine::Ref<ToastBase> notice = toastManager->ActiveToasts()[0];
    const Engine::Ref<Engine::Node> popup = canvas->GetNode().CreateChild("frame");
    const auto frame = Engine::UI::RectTransform::Ensure(*popup);
    frame->SetSizeDelta({ 900, 970 });
    frame->SetAnchoredPosition({ 0, -15 });
    popup->AddComponent<ToastClearance>();
    Ticks(30);
    const Engine::Rect before = notice->BodyScreenRect();

    Request(EToastType::Toast_SpellSummon_Epic);
    Tick();
    ASSERT_EQ(Shown(), 2u);
    const Engine::Ref<ToastBase> banner = toastManager->ActiveToasts()[0]->IsQueueType()
        ? toastManager->ActiveToasts()[1]
        : toastManager->ActiveToasts()[0];
    ASSERT_FALSE(Engine::Intersect(before, banner->BodyScreenRect()).IsEmpty()) << "the banner's band";
    const Engine::Rect first = notice->BodyScreenRect();
    Ticks(30);
    const Engine::Rect settled = notice->BodyScreenRect();
    EXPECT_TRUE(Engine::Intersect(settled, banner->BodyScreenRect()).IsEmpty()) << "off the banner";
    EXPECT_NEAR(first.y, settled.y, 0.5f) << "there on the banner's first frame";
}

// The duel's ban list, a queued notice, stood over the lanes on its first frame and went under them on the next: a
// queued notice, like a banner, stands clear of the marks from the frame it first shows.
TEST_F(ToastManagerTest, AQueuedNoticeStandsClearOfTheMarksOnItsFirstFrame)
{
    const Engine::Ref<Engine::Node> lanes = canvas->GetNode().CreateChild("lanes");
    const auto mark = Engine::UI::RectTransform::Ensure(*lanes);
    mark->SetSizeDelta({ 1080, 700 });
    mark->SetAnchoredPosition({ 0, 400 }); // over the ban list's own height, 520 above the middle
    lanes->AddComponent<ToastClearance>();
    Tick();

    Request(EToastType::Toast_BanList);
    for (int frame = 0; frame < 10 && Shown() == 0; ++frame)
        Tick();
    ASSERT_EQ(Shown(), 1u);
    const Engine::Ref<ToastBase> list = toastManager->ActiveToasts()[0];
    ASSERT_TRUE(list->IsQueueType());
    const Engine::Rect first = list->BodyScreenRect();
    EXPECT_TRUE(Engine::Intersect(first, mark->ScreenRect()).IsEmpty()) << "clear of the lanes on its first frame";
    Ticks(30);
    EXPECT_NEAR(list->BodyScreenRect().y, first.y, 0.5f) << "where it first showed";
}

// A duel's board, as its scene lays it out: the HUD with the mark over the board's coins and buttons and the wave's
// mark for refusals, and the lanes between the top bar and the board, which send notices down.
TEST_F(ToastManagerTest, ARefusalInADuelsFirstSecondsLeavesTheBanListOverTheSpells)
{
    Engine::InstantiateOptions duel;
    duel.parameters = { { "lives", "false" }, { "dealShare", "false" }, { "difficulty", "false" },
        { "tabsClearance", "true" }, { "waveClearance", "false" }, { "waveAnswerClearance", "true" } };
    auto hud = Engine::TemplateLibrary::Instantiate("ui/battle/BattleHud", nullptr, duel);
    ASSERT_TRUE(hud.detached);
    Engine::SceneManager::ActiveScene().AddRoot(*hud.detached);
    Engine::TemplateError error;
    ASSERT_TRUE(Engine::TemplateLibrary::Add("test/DuelLanes", "test/DuelLanes.xml", R"(<Canvas sortOrder="11">
  <RectTransform id="lanesClearance" anchorMin="0, 0" anchorMax="1, 1" anchoredPosition="0, 260" sizeDelta="0, -920"
      with="ToastClearance" sendsNoticesDown="true"/>
</Canvas>)",
        &error))
        << error.Text();
    auto lanes = Engine::TemplateLibrary::Instantiate("test/DuelLanes", nullptr);
    ASSERT_TRUE(lanes.detached);
    Engine::SceneManager::ActiveScene().AddRoot(*lanes.detached);
    const auto rectOf = [](const Engine::Ref<Engine::Node>& root, std::string_view name) {
        return FindNamed(*root, name)->GetComponent<Engine::UI::RectTransform>()->ScreenRect();
    };
    for (const auto [width, height] : { std::pair { 540, 960 }, std::pair { 720, 960 } }) {
        const std::string where = std::to_string(width) + " x " + std::to_string(height);
        Engine::UI::Canvas::SetScreen(Engine::ScreenLayout::ForWindow(width, height));
        Tick();
        const Engine::Rect lanesRect = rectOf(lanes.root, "lanesClearance");
        const Engine::Rect tabsRect = rectOf(hud.root, "boardTabsClearance");
        Request(EToastType::Toast_BanList, "");
        for (int frame = 0; frame < 10 && Shown() == 0; ++frame)
            Tick();
        Ticks(30);
        ASSERT_EQ(Shown(), 1u) << where;
        const Engine::Ref<ToastBase> list = toastManager->ActiveToasts()[0];
        const Engine::Rect before = list->BodyScreenRect();
        ASSERT_TRUE(Engine::Intersect(before, lanesRect).IsEmpty()) << where << ": the list under the lanes";
        ASSERT_LT(before.Top(), tabsRect.Bottom() + 0.5f) << where << ": over the spells";

        toastChannel->RequestToastOpen(EToastType::Toast_Negative, "toast_speed_vvip_only", {});
        Tick();
        Ticks(30);
        ASSERT_EQ(Shown(), 2u) << where;
        const Engine::Ref<ToastBase> refusal = toastManager->ActiveToasts()[1];
        ASSERT_EQ(refusal->ToastKey(), "Toast_Negative");
        const Engine::Rect after = list->BodyScreenRect();
        const Engine::Rect answer = refusal->BodyScreenRect();
        EXPECT_NEAR(after.y, before.y, 0.5f) << where << ": the list keeps its place";
        for (const auto& [what, rect] : { std::pair { "the list", after }, std::pair { "the refusal", answer } }) {
            EXPECT_TRUE(Engine::Intersect(rect, lanesRect).IsEmpty()) << where << ": " << what << " over the lanes";
            EXPECT_TRUE(Engine::Intersect(rect, tabsRect).IsEmpty())
                << where << ": " << what << " over the board's row";
            EXPECT_TRUE(rect.y >= 0 && rect.Top() <= float(height)) << where << ": " << what << " off the screen";
        }
        // The list leaves the spells no room for it, and the wave keeps it out of the top bar: it lies over the list,
        // under the board's row, where it stood over the wave and its timer for its seconds.
        EXPECT_TRUE(Engine::Intersect(answer, rectOf(hud.root, "wavePanel")).IsEmpty()) << where << ": over the wave";
        EXPECT_LT(answer.Top(), tabsRect.Bottom() + 0.5f) << where << ": the refusal over the spells";
        toastChannel->AllToastClose();
        Tick();
    }
}

// Two players' summons a moment apart: the second banner shows beside the first, clear of it, where it was drawn over
// it, and takes the first one's place once that one has gone.
TEST_F(ToastManagerTest, OverlappingBannersShownTogetherKeepClearOfEachOther)
{
    Request(EToastType::Toast_SpellSummon_Epic);
    Tick();
    ASSERT_EQ(Shown(), 1u);
    const Engine::Ref<ToastBase> first = toastManager->ActiveToasts()[0];
    Ticks(60); // the first is whole and 1 s into its 2.5 s
    const Engine::Rect rest = first->BodyScreenRect();
    Request(EToastType::Toast_SpellSummon_Mythic);
    Request(EToastType::Toast_HeroSummon);
    Tick();
    ASSERT_EQ(Shown(), 3u);
    const Engine::Ref<ToastBase> second = toastManager->ActiveToasts()[1];
    const Engine::Ref<ToastBase> third = toastManager->ActiveToasts()[2];
    Ticks(30);
    const Engine::Rect a = first->BodyScreenRect();
    const Engine::Rect b = second->BodyScreenRect();
    const Engine::Rect c = third->BodyScreenRect();
    EXPECT_NEAR(a.y, rest.y, 0.5f) << "the first keeps its place";
    EXPECT_TRUE(Engine::Intersect(a, b).IsEmpty()) << "the second off the first";
    EXPECT_TRUE(Engine::Intersect(a, c).IsEmpty()) << "the third off the first";
    EXPECT_TRUE(Engine::Intersect(b, c).IsEmpty()) << "the third off the second";

    Ticks(90); // the first has timed out, the others have not
    ASSERT_EQ(Shown(), 2u);
    EXPECT_NEAR(second->BodyScreenRect().y, rest.y, 0.5f) << "the second takes the free place";
    EXPECT_TRUE(Engine::Intersect(second->BodyScreenRect(), third->BodyScreenRect()).IsEmpty());
}

// The busiest moment of a co-op battle: both players summon rare heroes and spells as a bounty is claimed and another
// called, and a tap is refused. Every notice stands whole on the screen, apart from every other, clear of the wave's
// panel and the lives, on a phone's window, a 3:4 one and a tall phone's.
TEST_F(ToastManagerTest, EveryBattleNoticeAtOnceStandsApartInEveryWindow)
{
    const Engine::Ref<Engine::Node> hud = AddBattleHud();
    ASSERT_TRUE(hud);
    const auto rectOf = [&](std::string_view name) {
        return FindNamed(*hud, name)->GetComponent<Engine::UI::RectTransform>()->ScreenRect();
    };
    const Callback<void(Engine::Ref<ToastBase>)> none;
    for (const auto [width, height] : { std::pair { 540, 960 }, std::pair { 720, 960 }, std::pair { 540, 1170 } }) {
        const std::string where = std::to_string(width) + " x " + std::to_string(height);
        Engine::UI::Canvas::SetScreen(Engine::ScreenLayout::ForWindow(width, height));
        Tick();
        Request(EToastType::Toast_HeroSummon);
        Request(EToastType::Toast_HeroSummon);
        Request(EToastType::Toast_SpellSummon_Legendary_Coop);
        Request(EToastType::Toast_SpellSummon_Mythic);
        toastChannel->RequestToastOpen(EToastType::Toast_BossClear, "toast_bounty_killed", none);
        toastChannel->RequestToastOpen(EToastType::Toast_Default02, "toast_bounty_spawned", none);
        toastChannel->RequestToastOpen(EToastType::Toast_Negative_NoneTouch, "toast_max_spell_count", none);
        Ticks(30); // past the show tweens
        const std::vector<Engine::Ref<ToastBase>>& shown = toastManager->ActiveToasts();
        ASSERT_EQ(shown.size(), 7u) << where;
        for (size_t i = 0; i < shown.size(); ++i) {
            const Engine::Rect a = shown[i]->BodyScreenRect();
            const std::string what = shown[i]->ToastKey() + " at " + where;
            EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.Right() <= width && a.Top() <= height) << what << " off the screen";
            for (const char* kept : { "wavePanel", "lifePanel" })
                EXPECT_TRUE(Engine::Intersect(a, rectOf(kept)).IsEmpty()) << what << " over " << kept;
            for (size_t j = i + 1; j < shown.size(); ++j)
                EXPECT_TRUE(Engine::Intersect(a, shown[j]->BodyScreenRect()).IsEmpty())
                    << what << " over " << shown[j]->ToastKey();
        }
        toastChannel->AllToastClose();
        Tick();
    }
}

// A duel's lanes leave a banner's room above them and one below: of three players' summons a moment apart, the third
// waits unseen, taking no taps, until a place is free, where it went over the lanes or onto another banner, and then
// shows for its whole time. A notice that came meanwhile waits behind it; a refusal answers at once all the same.
TEST_F(ToastManagerTest, ABannerWithNoRoomWaitsUnseenForAFreePlace)
{
    const Engine::Ref<Engine::Node> lanes = canvas->GetNode().CreateChild("lanes");
    const auto mark = Engine::UI::RectTransform::Ensure(*lanes);
    mark->SetSizeDelta({ 1080, 1400 });
    lanes->AddComponent<ToastClearance>();
    Tick();
    Request(EToastType::Toast_HeroSummon);
    Request(EToastType::Toast_SpellSummon_Mythic);
    Tick();
    Ticks(30); // the first two a half second into their 2.5 s
    Request(EToastType::Toast_SpellSummon_Epic);
    toastChannel->RequestToastOpen(EToastType::Toast_Default02, "toast_bounty_spawned", {});
    toastChannel->RequestToastOpen(EToastType::Toast_Negative_NoneTouch, "toast_max_spell_count", {});
    Tick();
    ASSERT_EQ(Shown(), 5u);
    const std::vector<Engine::Ref<ToastBase>> toasts = toastManager->ActiveToasts();
    const auto seen = [](const Engine::Ref<ToastBase>& toast) {
        const auto group = toast->GetNode().GetComponent<Engine::UI::CanvasGroup>();
        return toast->GetNode().IsActiveInHierarchy() && (!group || group->Alpha() > 0);
    };
    const Engine::Ref<ToastBase> third = toasts[2];
    const Engine::Ref<ToastBase> notice = toasts[3];
    const Engine::Ref<ToastBase> refusal = toasts[4];
    ASSERT_EQ(third->ToastKey(), "Toast_SpellSummon_Epic");
    ASSERT_EQ(refusal->ToastKey(), "Toast_Negative_NoneTouch");
    EXPECT_TRUE(seen(toasts[0]) && seen(toasts[1]) && seen(refusal));
    EXPECT_FALSE(seen(third)) << "no room: it waits";
    EXPECT_FALSE(seen(notice)) << "behind it";
    EXPECT_FALSE(third->GetNode().GetComponent<Engine::UI::CanvasGroup>()->BlocksRaycasts());
    for (const Engine::Ref<ToastBase>& toast : { toasts[0], toasts[1] })
        EXPECT_TRUE(Engine::Intersect(toast->BodyScreenRect(), mark->ScreenRect()).IsEmpty()) << toast->ToastKey();

    Ticks(125); // the first two have gone; the refusal's 3 s have not
    ASSERT_TRUE(seen(third));
    EXPECT_TRUE(Engine::Intersect(third->BodyScreenRect(), mark->ScreenRect()).IsEmpty());
    EXPECT_FALSE(seen(notice)) << "the refusal holds the other place";
    Ticks(60);
    ASSERT_TRUE(seen(notice));
    EXPECT_TRUE(Engine::Intersect(notice->BodyScreenRect(), third->BodyScreenRect()).IsEmpty());
    EXPECT_TRUE(Engine::Intersect(notice->BodyScreenRect(), mark->ScreenRect()).IsEmpty());
    Ticks(70); // 2.25 s after the third showed
    EXPECT_TRUE(seen(third)) << "for its whole time";
    Ticks(25);
    EXPECT_FALSE(std::ranges::count(toastManager->ActiveToasts(), third)) << "and then no longer";
}

// Where the marks leave a banner no room at all, it waits no longer than it would show, then stands where it can and
// goes after its time: a notice that waited for good would hold up whatever waits for the toasts to go.
TEST_F(ToastManagerTest, ABannerThatFindsNoRoomInItsTimeShowsWhereItCanAndGoes)
{
    const Engine::Ref<Engine::Node> cover = canvas->GetNode().CreateChild("cover");
    Engine::UI::RectTransform::Ensure(*cover)->Stretch({ 0, 0 }, { 0, 0 });
    cover->AddComponent<ToastClearance>();
    Tick();
    Request(EToastType::Toast_HeroSummon);
    Tick();
    ASSERT_EQ(Shown(), 1u);
    const auto group = toastManager->ActiveToasts()[0]->GetNode().GetComponent<Engine::UI::CanvasGroup>();
    EXPECT_EQ(group->Alpha(), 0) << "it waits";
    Ticks(152); // its 2.5 s
    ASSERT_EQ(Shown(), 1u);
    EXPECT_EQ(group->Alpha(), 1) << "then shows";
    Ticks(152);
    EXPECT_EQ(Shown(), 0u) << "and goes after its time";
    EXPECT_FALSE(ActiveToastRegistry::HasActiveToast());
}

// A request's callback fills its toast: an overlapping banner's before it shows, so before it has room, and a queued
// one's right after it shows, once it has room, as for any queued toast.
TEST_F(ToastManagerTest, ABannerWaitingForRoomGetsItsCallbackAsItsKindDoes)
{
    const Engine::Ref<Engine::Node> cover = canvas->GetNode().CreateChild("cover");
    Engine::UI::RectTransform::Ensure(*cover)->Stretch({ 0, 0 }, { 0, 0 });
    cover->AddComponent<ToastClearance>();
    Tick();
    std::vector<bool> seenAtCallback;
    const auto seen = [](const ToastBase& toast) {
        const auto group = toast.GetNode().GetComponent<Engine::UI::CanvasGroup>();
        return toast.GetNode().IsActiveInHierarchy() && (!group || group->Alpha() > 0);
    };
    const Engine::Owned<ToastUser> filler = Engine::New<ToastUser>();
    const auto request = [&](EToastType type, const char* key) {
        toastChannel->RequestToastOpen(type, key,
            Callback<void(Engine::Ref<ToastBase>)>(
                filler.Get(), std::function<void(Engine::Ref<ToastBase>)>([&](Engine::Ref<ToastBase> toast) {
                    seenAtCallback.push_back(seen(*toast));
                    filler->Shown(toast);
                })));
    };
    request(EToastType::Toast_WaveStart, "toast_wave_start");
    request(EToastType::Toast_HeroSummon, "toast_hero_summon");
    Tick();
    ASSERT_EQ(Shown(), 2u);
    ASSERT_EQ(filler->toasts.size(), 1u) << "the summon's, not yet the wave's";
    EXPECT_EQ(filler->toasts[0]->ToastKey(), "Toast_HeroSummon");
    EXPECT_FALSE(seen(*filler->toasts[0])) << "it waits too, filled";
    const Engine::Ref<ToastBase> wave = toastManager->ActiveToasts()[0];
    ASSERT_EQ(wave->ToastKey(), "Toast_WaveStart");
    EXPECT_FALSE(seen(*wave)) << "no room: it waits";

    Ticks(60 * 4); // past its wait: it shows where it can
    ASSERT_EQ(filler->toasts.size(), 2u);
    EXPECT_EQ(filler->toasts[1], wave);
    EXPECT_TRUE(seenAtCallback[1]) << "once it shows";
}

TEST_F(ToastManagerTest, OverlappingToastsShowAtOnceAndAPersistentOneWaitsForItsClose)
{
    Request(EToastType::Toast_SpellSummon_Epic);
    Request(EToastType::Toast_SpellSummon_Mythic);
    Request(Persistent, "toast_game_start");
    Request(EToastType::Toast_Default);
    Tick();
    EXPECT_EQ(Shown(), 4u);
    Ticks(60 * 4); // past every duration but the queued one's
    ASSERT_EQ(Shown(), 1u);
    EXPECT_EQ(toastManager->ActiveToasts()[0]->ToastKey(), "Toast_PvPAttack");
    toastChannel->RequestToastClose(Persistent);
    Tick();
    EXPECT_EQ(Shown(), 0u);
}

TEST_F(ToastManagerTest, CloseAllAndSuppressionLeaveNothingOnScreenOrQueued)
{
    Request(EToastType::Toast_Default);
    Request(EToastType::Toast_Default);
    Request(Persistent);
    Tick();
    toastChannel->AllToastClose();
    EXPECT_EQ(Shown(), 0u);
    EXPECT_EQ(toastManager->QueuedCount(), 0u);
    EXPECT_FALSE(ActiveToastRegistry::HasActiveToast());
    Ticks(400);
    EXPECT_EQ(user->toasts.size(), 2u) << "the queue was forgotten";
    EXPECT_TRUE(toastManager->IsQuiet());

    toastChannel->SetToastSuppressed(true);
    Request(EToastType::Toast_Default);
    Request(Persistent);
    EXPECT_TRUE(toastManager->IsQuiet()) << "nothing is on its way while suppressed";
    Ticks(3);
    EXPECT_EQ(user->toasts.size(), 2u) << "requests are dropped while suppressed";
    hub->GetEvent<ServiceEventChannel>()->SceneInitializeComplete(); // an initialisation lifts it
    Request(EToastType::Toast_Default);
    Tick();
    EXPECT_EQ(user->toasts.size(), 3u);
}

TEST_F(ToastManagerTest, ScaledToastsWaitWhileTheGameIsPaused)
{
    Request(EToastType::Toast_Default02); // a battle notice
    Tick();
    Engine::Time::SetTimeScale(0);
    Ticks(60 * 5);
    EXPECT_EQ(Shown(), 1u) << "a scaled toast holds at time scale 0";
    Engine::Time::SetTimeScale(1);
    Ticks(60 * 4);
    EXPECT_EQ(Shown(), 0u);
}

// The result popup pauses the game: a notice or a refusal shown over it ("Your report was sent.", the daily ad limit)
// must still go away.
TEST_F(ToastManagerTest, NoticesAndRefusalsCloseWhileTheGameIsPaused)
{
    for (const EToastType type :
        { EToastType::Toast_Default, EToastType::Toast_Negative, EToastType::Toast_Negative_NoneTouch }) {
        Request(type);
        Tick();
        Engine::Time::SetTimeScale(0);
        Ticks(60 * 4);
        EXPECT_EQ(Shown(), 0u) << *Engine::EnumName(type);
        Engine::Time::SetTimeScale(1);
    }
}

TEST_F(ToastManagerTest, AToastThePoolDestroyedIsForgotten)
{
    Request(EToastType::Toast_Default);
    Request(EToastType::Toast_Default);
    Request(Persistent);
    Tick();
    pool->ClearAll(); // a scene change
    Engine::Object::DestroyPending();
    Ticks(2);
    ActiveToastRegistry::CleanupStale();
    ASSERT_EQ(user->toasts.size(), 3u) << "the queue goes on with a fresh copy";
    EXPECT_FALSE(user->toasts[0]);
    EXPECT_FALSE(user->toasts[1]);
    EXPECT_TRUE(user->toasts[2]);
    EXPECT_EQ(Shown(), 1u) << "only the fresh copy is on screen";
    EXPECT_EQ(ActiveToastRegistry::Active().size(), 1u);
    Ticks(60 * 4);
    EXPECT_EQ(Shown(), 0u);
    EXPECT_EQ(errors, std::vector<std::string> {});
}

TEST_F(ToastManagerTest, AQueueWhoseManagerIsDestroyedWhileAToastShowsEndsQuietly)
{
    // The game started again from its title (the reconnect popup's button) with a toast showing and more queued:
    // every scene goes, the manager and the services it loads toasts with among them.
    Request(EToastType::Toast_Default);
    Request(EToastType::Toast_Default);
    Tick();
    ASSERT_EQ(user->toasts.size(), 1u);
    canvas->GetNode().DestroyImmediate();
    prefabs->GetNode().DestroyImmediate();
    Ticks(3);
    EXPECT_EQ(user->toasts.size(), 1u);
    EXPECT_EQ(errors, std::vector<std::string> {});
}

TEST_F(ToastManagerTest, MessageKindsShowTheirKeyAndSummonsTheirSpell)
{
    Request(EToastType::Toast_WaveStart, "toast_wave_start");
    Request(EToastType::Toast_SpellSummon_Legendary, "toast_spell_summon");
    Tick();
    ASSERT_EQ(user->toasts.size(), 2u);
    auto* wave = dynamic_cast<UI_WaveStartToastController*>(user->toasts[0].TryGet());
    ASSERT_TRUE(wave);
    wave->SetWave(12);
    const auto waveText = wave->GetNode().GetComponentInChildren<LocalizedText>();
    waveText->SetDictionary({});
    EXPECT_EQ(waveText->GetKey(), "toast_wave_start");
    // The wave's banner belongs to the battle's screen: it draws on its own layer, under the popups' (20000, above
    // the toasts' own), so that a popup's dim covers it.
    const auto waveLayer = wave->GetNode().GetComponent<Engine::UI::Canvas>();
    ASSERT_TRUE(waveLayer);
    EXPECT_TRUE(waveLayer->OverrideSorting());
    EXPECT_LT(waveLayer->SortOrder(), 20000);

    auto* spell = dynamic_cast<UI_SpellSummonToastController*>(user->toasts[1].TryGet());
    ASSERT_TRUE(spell);
    spell->SetSpellInfo({}, "ignored"); // no row: nothing changes
    EXPECT_EQ(spell->GetNode().Find("banner/content/nicknameText")->GetComponent<Engine::UI::Label>()->Text(), "");

    EXPECT_EQ(UI_SpellSummonToastController::GradeLocalKey(ESpellGrade::Legendary), "spell_grade_legendary");
    EXPECT_EQ(UI_SpellSummonToastController::GradeLocalKey(static_cast<ESpellGrade>(9)), "spell_grade_9");
}

TEST_F(ToastManagerTest, ABattlesBannersDrawUnderThePopupsAndAnswersToTheirTapsAbove)
{
    // A battle's banners belong to its screen: each draws on a layer of its own under the popups' (20000), so that
    // the dim of a popup the player opened covers it. A refusal, a reward and a level-up answer the player, over
    // the popup that asked, on the toasts' own layer above.
    const struct {
        EToastType type;
        bool underPopups;
    } cases[] = {
        { EToastType::Toast_WaveStart, true },
        { EToastType::Toast_GameStart, true },
        { EToastType::Toast_Boss, true },
        { EToastType::Toast_BossClear, true },
        { EToastType::Toast_Default02, true },
        { EToastType::Toast_HeroSummon, true },
        { EToastType::Toast_SpellSummon_Epic, true },
        { EToastType::Toast_SpellSummon_Legendary, true },
        { EToastType::Toast_SpellSummon_Legendary_Coop, true },
        { EToastType::Toast_SpellSummon_Mythic, true },
        { EToastType::Toast_BanList, true },
        { EToastType::Toast_Negative, false },
        { EToastType::Toast_Reward, false },
        { EToastType::Toast_LevelUp, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Request(c.type);
        Tick();
        ASSERT_FALSE(user->toasts.empty());
        const auto layer = user->toasts.back()->GetNode().GetComponent<Engine::UI::Canvas>();
        EXPECT_EQ(layer && layer->OverrideSorting() && layer->SortOrder() < 20000, c.underPopups);
        toastChannel->AllToastClose();
        user->toasts.clear();
    }
}

TEST_F(ToastManagerTest, AHeroSummonShowsTheHeroesPortraitNameAndSummoner)
{
    Request(EToastType::Toast_HeroSummon, "toast_hero_summon");
    Tick();
    ASSERT_EQ(user->toasts.size(), 1u);
    auto* hero = dynamic_cast<UI_HeroSummonToastController*>(user->toasts[0].TryGet());
    ASSERT_TRUE(hero);
    auto row = std::make_shared<HeroDefData>();
    row->HeroIdx = 20100;
    row->IconSpriteKey = "heroes/20100/portrait";
    row->NameLocalKey = "hero_name_20100";
    hero->SetHeroInfo(SpecRow<HeroDefData>(row), "Mira", 1);
    const Engine::Node& node = hero->GetNode();
    EXPECT_EQ(node.Find("banner/content/nicknameText")->GetComponent<Engine::UI::Label>()->Text(), "Mira");
    EXPECT_EQ(node.GetComponentInChildren<LocalizedText>()->GetKey(), "toast_hero_summon");
    bool portrait = false;
    for (const auto& image : node.GetComponentsInChildren<Engine::UI::Image>())
        portrait = portrait || image->SpriteKey() == "heroes/20100/portrait";
    EXPECT_TRUE(portrait);
    hero->SetHeroInfo({}, "ignored", 0); // no row: nothing changes
    EXPECT_EQ(node.Find("banner/content/nicknameText")->GetComponent<Engine::UI::Label>()->Text(), "Mira");
    // Another player chose the name: its markup shows as typed.
    hero->SetHeroInfo(SpecRow<HeroDefData>(row), "<color=#ff0000>Mira</color>", 1);
    const auto nickname = node.Find("banner/content/nicknameText")->GetComponent<Engine::UI::Label>();
    EXPECT_EQ(nickname->Text(), "<color=#ff0000>Mira</color>");
    EXPECT_FALSE(nickname->RichText());
}

// Warmed at a battle's loading, the summon notice shows nothing and leaves its copy in the pool for the first notice,
// whose title for each hero the text engine has laid out in the box it shows in.
TEST_F(ToastManagerTest, WarmedSummonNoticesShowNothingAndLayEachTitleOutInItsBox)
{
    const auto row = [](int32_t hero) {
        auto data = std::make_shared<HeroDefData>();
        data->HeroIdx = hero;
        data->NameLocalKey = "hero_name_" + std::to_string(hero);
        return SpecRow<HeroDefData>(data);
    };
    const int32_t heroes[] = { 20100, 20200 };
    std::vector<std::function<void(ToastBase&)>> setups;
    for (const int32_t hero : heroes)
        setups.push_back([hero = row(hero)](ToastBase& toast) {
            auto& notice = dynamic_cast<UI_HeroSummonToastController&>(toast);
            notice.Initialize(toast.ToastKey(), "toast_hero_summon");
            notice.SetHeroInfo(hero, "Mira", 1);
        });
    auto& text = Engine::TextEngine::Instance();
    text.ClearCache();
    Finish(toastManager->WarmTextsAsync(EToastType::Toast_HeroSummon, std::move(setups)));
    text.WaitForPrepared();
    EXPECT_TRUE(toastManager->IsQuiet());
    EXPECT_EQ(pool->GetActiveCount("Toast_HeroSummon"), 0);
    EXPECT_EQ(pool->GetQueuedCount("Toast_HeroSummon"), 1);

    Request(EToastType::Toast_HeroSummon, "toast_hero_summon");
    Tick();
    ASSERT_EQ(user->toasts.size(), 1u);
    EXPECT_EQ(pool->GetActiveCount("Toast_HeroSummon") + pool->GetQueuedCount("Toast_HeroSummon"), 1);
    auto& notice = dynamic_cast<UI_HeroSummonToastController&>(*user->toasts[0]);
    const auto title = notice.GetNode().GetComponentInChildren<LocalizedText>()->GetComponent<Engine::UI::Label>();
    ASSERT_TRUE(title);
    for (const int32_t hero : heroes) {
        notice.SetHeroInfo(row(hero), "Mira", 1);
        const int before = text.LayoutCount();
        text.Layout(title->Settings());
        EXPECT_EQ(text.LayoutCount(), before) << title->ShownText();
    }
}

TEST_F(ToastManagerTest, ASummonedOrMergedSpellsToastNamesItsGradeIconAndSummoner)
{
    auto spells = TableFrom<SpecData_Spell>(R"([
        {"SpellIndex": 14, "SpellGrade": "Epic", "IconKey": "icons/elements/water"},
        {"SpellIndex": 15, "SpellGrade": "Legendary", "IconKey": "icons/elements/lightning"}])");
    LocalPlayerSlotResolver::Initialize();
    LocalPlayerSlotResolver::HandleLocalPlayerAdded(0, 0);
    auto node = Engine::SceneManager::ActiveScene().CreateRoot("spells");
    node->SetActive(false);
    auto callbacks = node->AddComponent<SpellQuantumCallbacks>();
    callbacks->Bind({}, spells);
    node->SetActive(true);

    callbacks->HandleSpellSummoned(EventSpellSummonedEvent { 14, 2, 0, -1 }); // below the toast's grade
    callbacks->HandleSpellSummoned(EventSpellSummonedEvent { 15, 2, 0, -1 });
    callbacks->HandleSpellMerged(EventSpellMergedEvent { 14, 15, 1 });
    Tick();
    const std::vector<Engine::Ref<ToastBase>> toasts = toastManager->ActiveToasts();
    ASSERT_EQ(toasts.size(), 2u);
    const std::array<std::string, 2> summoners { "Player 2", "Player 1" };
    for (size_t i = 0; i < 2; ++i) {
        const Engine::Node& toast = toasts[i]->GetNode();
        EXPECT_EQ(toast.Find("banner/content/nicknameText")->GetComponent<Engine::UI::Label>()->Text(), summoners[i]);
        const auto title = toast.GetComponentInChildren<LocalizedText>();
        EXPECT_EQ(title->GetKey(), "toast_spell_summon");
        EXPECT_EQ(title->GetText().find("{0}"), std::string::npos) << title->GetText();
        bool icon = false;
        for (const auto& image : toast.GetComponentsInChildren<Engine::UI::Image>())
            icon = icon || image->SpriteKey() == "icons/elements/lightning";
        EXPECT_TRUE(icon);
    }

    // Once the result shows, the battle ticking on behind it (and while the lobby loads) raises no more summons.
    toastChannel->AllToastClose();
    auto result = Engine::SceneManager::ActiveScene().CreateRoot("result");
    result->AddComponent<GameResultHandler>();
    hub->GetEvent<WaveEventChannel>()->StageClear(false);
    ASSERT_TRUE(GameResultHandler::IsEnded());
    callbacks->HandleSpellSummoned(EventSpellSummonedEvent { 15, 2, 0, -1 });
    Tick();
    EXPECT_TRUE(toastManager->ActiveToasts().empty());
    result->DestroyImmediate();
    Engine::SceneManager::ActiveScene().CreateRoot("next")->AddComponent<GameResultHandler>(); // the next battle's
    MatchPhaseTracker::Reset();
    LocalPlayerSlotResolver::Shutdown();
}

} // namespace Morvane::Template::Testing
