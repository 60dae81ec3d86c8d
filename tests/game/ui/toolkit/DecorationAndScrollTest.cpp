/*
 * Builds decorations and scroll helpers from markup strings, lets simulated time pass and checks
 * the state they reach. A test fetches the component it is about, then moves time by frames
 * through Ticks or hands seconds to the component's own Advance. A default frame is a sixtieth of
 * a second, so 30 make half a second. Signals end up in one listener per test, whose lists are
 * compared afterwards. The scroll tests use rows and pages of fixed size, so the expected
 * positions can be worked out by hand.
 */
#include "ToolkitFixture.h"
#include "engine/base/Random.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"
#include "game/ui/toolkit/animation/UIRawImageScroll.h"
#include "game/ui/toolkit/animation/UI_AnimationTransformToggle.h"
#include "game/ui/toolkit/animation/UI_CloudLoopMover.h"
#include "game/ui/toolkit/animation/UI_FingerGuideMover.h"
#include "game/ui/toolkit/animation/UI_NightSkyTransition.h"
#include "game/ui/toolkit/animation/UI_PingPongMover.h"
#include "game/ui/toolkit/animation/UI_SpriteAnimator.h"
#include "game/ui/toolkit/scroll/HorizontalScrollUtil.h"
#include "game/ui/toolkit/scroll/InfiniteLoopScroller.h"
#include "game/ui/toolkit/scroll/ScrollViewToTarget.h"
#include "game/ui/toolkit/scroll/ScrollViewToTop.h"
#include "game/ui/toolkit/scroll/UI_ScrollTopButton.h"

#include <cmath>
#include <gtest/gtest.h>

namespace Morvane::Template::Testing {

/// Writes down what a decoration tells.
class DecorationListener final : public Engine::Object {
public:
    void Toggled(const bool& isSecond) { toggles.push_back(isSecond); }
    void Cycle() { events.push_back("cycle"); }
    void Finished() { events.push_back("finished"); }
    void WillShow(const int& slot, const int& index) { shown.emplace_back(slot, index); }
    std::vector<bool> toggles;
    // One list for both kinds, so their order of arrival can be checked too.
    std::vector<std::string> events;
    std::vector<std::pair<int, int>> shown;
};

namespace {

// gtest makes a new fixture object for each test, so the listener's lists start empty.
class DecorationTest : public ToolkitFixture {
protected:
    Engine::Ref<Engine::Node> Make(const std::string& text) { return Build(text); }
    Engine::Owned<DecorationListener> listener = Engine::New<DecorationListener>();
};

// Three counted taps switch the state, and the touch animation lasts 0.3 s, or 18 frames. A test
// that wants its next tap counted has to let that time pass first.
const char* ToggleTemplate
    = R"(<RectTransform sizeDelta="200, 200" with="UI_AnimationTransformToggle" button="#tap" pressThreshold="3"
        firstAnimationTransform="#awake" secondAnimationTransform="#asleep" firstTouchAnimationTransform="#poke"
        firstTouchAnimationDuration="0.3">
      <Button id="tap" fill="true"/>
      <Image id="awake"/><Image id="asleep"/><Image id="poke"/>
    </RectTransform>)";

// Four clicks give three counted taps: the second falls into the touch animation that the first
// one started.
TEST_F(DecorationTest, AToggleCountsTapsOutsideItsTouchAnimationAndSwitchesOnTheThird)
{
    const auto root = Make(ToggleTemplate);
    const auto toggle = root->GetComponent<UI_AnimationTransformToggle>();
    toggle->OnToggled.Subscribe(listener.Get(), &DecorationListener::Toggled);
    const auto tap = root->Find("tap")->GetComponent<Engine::UI::Button>();
    EXPECT_TRUE(root->Find("awake")->IsActiveSelf());
    EXPECT_FALSE(root->Find("asleep")->IsActiveSelf());
    tap->Click();
    EXPECT_TRUE(toggle->IsTouchAnimationPlaying());
    EXPECT_TRUE(root->Find("poke")->IsActiveSelf());
    tap->Click(); // during the touch animation: not counted
    Ticks(30);
    EXPECT_FALSE(toggle->IsTouchAnimationPlaying());
    EXPECT_TRUE(root->Find("awake")->IsActiveSelf());
    tap->Click();
    Ticks(30);
    tap->Click();
    // Taps below the threshold start the touch animation but send no toggle, hence a single entry
    // after four clicks.
    EXPECT_EQ(listener->toggles, std::vector<bool> { true });
    EXPECT_TRUE(root->Find("asleep")->IsActiveSelf());
    EXPECT_FALSE(root->Find("awake")->IsActiveSelf());
}

// The lamps set no pressThreshold and switch at one click. Night needs both in their second state,
// and switching either one back ends it.
TEST_F(DecorationTest, NightFallsOnlyWhenEveryToggleIsInItsSecondState)
{
    const auto root = Make(R"(<RectTransform with="UI_NightSkyTransition" toggles="#lampA, #lampB" skyImages="#sky"
            nightColorPanel="#dark" shootingStar="#star" transitionDuration="0.5">
          <Image id="sky" color="#88ccff"/><Image id="dark" color="#000000"/><Image id="star"/>
          <RectTransform id="lampA" with="UI_AnimationTransformToggle" button="#a"><Button id="a"/></RectTransform>
          <RectTransform id="lampB" with="UI_AnimationTransformToggle" button="#b"><Button id="b"/></RectTransform>
        </RectTransform>)");
    const auto night = root->GetComponent<UI_NightSkyTransition>();
    const auto sky = root->Find("sky")->GetComponent<Engine::UI::Image>();
    const Engine::Color day = sky->GetColor();
    EXPECT_FALSE(root->Find("star")->IsActiveSelf());
    root->Find("lampA/a")->GetComponent<Engine::UI::Button>()->Click();
    // 40 frames are about 0.67 s, enough for a transition of 0.5 s to run out before the colours
    // are read.
    Ticks(40);
    EXPECT_FALSE(night->IsNight());
    EXPECT_EQ(sky->GetColor(), day);
    root->Find("lampB/b")->GetComponent<Engine::UI::Button>()->Click();
    Ticks(40);
    EXPECT_TRUE(night->IsNight());
    EXPECT_TRUE(root->Find("star")->IsActiveSelf());
    // The sky's blue starts at 1.0, the ff of #88ccff, and has to fall to 0.3, while the dark
    // panel stands at half opacity.
    EXPECT_NEAR(sky->GetColor().b, 0.3f, 0.01f);
    EXPECT_NEAR(root->Find("dark")->GetComponent<Engine::UI::Image>()->GetColor().a, 0.5f, 0.01f);
    root->Find("lampA/a")->GetComponent<Engine::UI::Button>()->Click();
    Ticks(40);
    EXPECT_FALSE(night->IsNight());
    EXPECT_NEAR(sky->GetColor().b, day.b, 0.01f);
}

TEST_F(DecorationTest, MoversWrapPauseAndWaitAsTold)
{
    // The lobby's clouds bob from a phase of the view's numbers: the rules' ones stay where a seed put them.
    const Engine::Random::State rules = Engine::Random::Shared().GetState();
    // The random state is taken before this build, so that a draw made while the component starts
    // up would show as well.
    const auto cloud = Make(R"(<RectTransform with="UI_CloudLoopMover" bobAmplitude="0" speed="100"
        loopStartPosition="500, 0" loopEndPosition="-500, 0" anchoredPosition="-480, 0"/>)")
                           ->GetComponent<UI_CloudLoopMover>();
    // At speed 100 the cloud goes 27 units left, from -480 to -507. The 7 units beyond -500 are
    // carried over the jump, so it lands on 500 - 7 = 493 rather than on 500.
    cloud->Advance(0.27f, 0);
    EXPECT_NEAR(cloud->LogicalPosition().x, 493, 0.01f) << "7 past the end reappears 7 past the start";
    EXPECT_EQ(Engine::Random::Shared().GetState(), rules);

    const auto fingerNode = Make(R"(<Image anchoredPosition="10, 20" with="UI_FingerGuideMover" startDelay="0.5"/>)");
    const auto finger = fingerNode->GetComponent<UI_FingerGuideMover>();
    const auto image = fingerNode->GetComponent<Engine::UI::Image>();
    EXPECT_FALSE(image->IsEnabled());
    // 0.4 s is still inside the start delay of 0.5 s; the next 0.2 s make 0.6 s and the image
    // appears.
    finger->Advance(0.4f);
    EXPECT_FALSE(image->IsEnabled());
    finger->Advance(0.2f);
    EXPECT_TRUE(image->IsEnabled());
    finger->Advance(0.5f);
    const glm::vec2 out = fingerNode->GetComponent<Engine::UI::RectTransform>()->AnchoredPosition();
    // The offset (-20, 34.64) is 40 long, at 120 degrees from the x axis. It counts from the
    // node's own anchored position (10, 20), so the movement must not start from the origin.
    EXPECT_NEAR(out.x, 10 - 20, 0.1f);
    EXPECT_NEAR(out.y, 20 + 34.64f, 0.1f);

    const auto walkerNode = Make(R"(<RectTransform with="UI_PingPongMover" flipTarget="#body" leftPosX="-100"
        rightPosX="100" speed="100" turnDelay="0.5"><Image id="body" scale="2, 2, 1"/></RectTransform>)");
    const auto walker = walkerNode->GetComponent<UI_PingPongMover>();
    // From 0 at speed 100 the walker reaches leftPosX after exactly 1 s. It then stands for
    // turnDelay and turns when those 0.5 s are over.
    walker->Advance(1.0f);
    EXPECT_TRUE(walker->IsWaiting());
    EXPECT_FLOAT_EQ(walkerNode->GetComponent<Engine::UI::RectTransform>()->AnchoredPosition().x, -100);
    walker->Advance(0.5f);
    EXPECT_FALSE(walker->IsMovingLeft());
    // Turning changes the sign of x and keeps its size, so a body scaled to 2 becomes -2 and not
    // -1.
    EXPECT_FLOAT_EQ(walkerNode->Find("body")->LocalScale().x, -2) << "faces the other way";
}

// Tiling is the rectangle's size over tileSize: 740 / 370 = 2 across and 1110 / 370 = 3 down.
TEST_F(DecorationTest, ATiledBackgroundFitsItsRectangleAndScrollsBackToItsStartInTenSeconds)
{
    const auto node
        = Make(R"(<RawImage sizeDelta="740, 1110" with="UIRawImageScroll" targetImage="" tileSize="370"/>)");
    const auto scroll = node->GetComponent<UIRawImageScroll>();
    const auto image = node->GetComponent<Engine::UI::RawImage>();
    Tick();
    EXPECT_FLOAT_EQ(scroll->Tiling().x, 2);
    EXPECT_FLOAT_EQ(scroll->Tiling().y, 3);
    EXPECT_FLOAT_EQ(image->UvRect().z, 2) << "the tiles it shows";
    Ticks(150); // 2.5 s
    // One tile in 10 s is 0.1 per second, hence 0.25 after 2.5 s. The tolerance also covers the
    // frame ticked earlier, worth about 0.002.
    EXPECT_NEAR(scroll->ScrollOffset().x, 0.25f, 0.02f);
    EXPECT_NEAR(image->UvRect().y, scroll->ScrollOffset().y, 1e-6f);
    Ticks(450); // 10 s in all
    // The offset wraps, so after a full turn it may read just under 1 or just over 0. Adding 0.5
    // before fmod brings both close to 0.5: 0.99 gives 0.49 and 0.01 gives 0.51.
    EXPECT_NEAR(std::fmod(scroll->ScrollOffset().x + 0.5f, 1.0f), 0.5f, 0.02f) << "back where it began";
    EXPECT_LT(scroll->ScrollOffset().x, 1);

    node->GetComponent<Engine::UI::RectTransform>()->SetSizeDelta({ 370, 370 });
    Tick();
    EXPECT_FLOAT_EQ(scroll->Tiling().y, 1) << "follows a new size";
}

// Five sprites at 0.1 s make a pass of 0.5 s. With playOnEnable off, the clock starts at Play,
// after both subscriptions are in place.
TEST_F(DecorationTest, ASpriteAnimationWithoutLoopEndsAfterOnePass)
{
    const auto root = Make(
        R"(<Image id="frames" with="UI_SpriteAnimator" image="#frames" loop="false" frameDelay="0.1" playOnEnable="false"
        sprites="ui/battle/star, ui/battle/heart_on, ui/battle/heart_off, ui/battle/leaf_gold, ui/battle/leaf_basic"/>)");
    const auto animator = root->GetComponent<UI_SpriteAnimator>();
    animator->OnCycleComplete.Subscribe(listener.Get(), &DecorationListener::Cycle);
    animator->OnAnimationFinished.Subscribe(listener.Get(), &DecorationListener::Finished);
    animator->Play();
    // 27 frames are 0.45 s, still inside the pass; 6 more make 0.55 s and end it.
    Ticks(27, 1.0 / 60);
    EXPECT_TRUE(listener->events.empty());
    Ticks(6, 1.0 / 60);
    EXPECT_EQ(listener->events, (std::vector<std::string> { "cycle", "finished" }));
    animator->SetFrameDelay(-1);
    EXPECT_EQ(animator->FrameDelay(), 0);
}

class ScrollTest : public DecorationTest {
protected:
    /// A 400 × 300 viewport over `rows` rows of 100, top first.
    Engine::Ref<Engine::Node> List(int rows)
    {
        // The list hangs from the viewport's top edge, so row n begins n × 100 below it. Ten rows
        // are 1000 high and can move 1000 - 300 = 700.
        std::string items;
        for (int i = 0; i < rows; ++i)
            items += R"(<Image id="row)" + std::to_string(i) + R"(" with="LayoutElement" preferredHeight="100"/>)";
        return Make(
            R"(<RectTransform id="listView" sizeDelta="400, 300" with="ScrollView RectMask" content="#list" horizontal="false">
              <RectTransform id="list" anchorMin="0, 1" anchorMax="1, 1" pivot="0.5, 1" with="Column ContentSizeFitter" vertical="PreferredSize">)"
            + items + R"(</RectTransform>
              <RectTransform id="top" with="ScrollViewToTop" scrollRect="#listView"/>
              <RectTransform id="target" with="ScrollViewToTarget" scrollRect="#listView"/>
              <RectTransform id="backToTop" with="UI_ScrollTopButton" button="#backButton" scrollRect="#listView" scrollToTop="#top">
                <Button id="backButton" sizeDelta="80, 80"/>
              </RectTransform>
            </RectTransform>)");
    }
};

TEST_F(ScrollTest, ListsScrollToAnElementAndGlideBackToTheTop)
{
    const auto root = List(10);
    const auto view = root->GetComponent<Engine::UI::ScrollView>();
    const auto toTarget = root->Find("target")->GetComponent<ScrollViewToTarget>();
    const auto row7 = root->Find("list/row7")->GetComponent<Engine::UI::RectTransform>();
    // Normalized position is 1 at the top and 0 at the bottom. Row 7 starts 700 down, the whole
    // range, which gives 0; row 3 starts 300 down and gives about 0.571.
    EXPECT_NEAR(*toTarget->CalcNormalizedForTop(*row7), 1 - 700.0f / 700.0f, 0.001f);
    const auto row3 = root->Find("list/row3")->GetComponent<Engine::UI::RectTransform>();
    EXPECT_NEAR(*toTarget->CalcNormalizedForTop(*row3), 1 - 300.0f / 700.0f, 0.001f);
    toTarget->ScrollTo(row3.Get());
    Ticks(120);
    EXPECT_NEAR(view->VerticalNormalizedPosition(), 1 - 300.0f / 700.0f, 0.001f);
    EXPECT_TRUE(root->Find("backToTop/backButton")->IsActiveSelf());

    root->Find("top")->GetComponent<ScrollViewToTop>()->ScrollToTop();
    Ticks(120);
    // Compared exactly, unlike the scroll to row 3: the glide has to end on 1 itself.
    EXPECT_EQ(view->VerticalNormalizedPosition(), 1.0f) << "snapped to the top";
    EXPECT_FALSE(root->Find("backToTop/backButton")->IsActiveSelf());
    EXPECT_TRUE(view->Inertia());

    // Two rows are 200 high in a viewport of 300. There is no range to divide by, so the
    // calculation returns an empty result instead of a number.
    const auto shortList = List(2);
    const auto shortTarget = shortList->Find("target")->GetComponent<ScrollViewToTarget>();
    EXPECT_FALSE(
        shortTarget->CalcNormalizedForTop(*shortList->Find("list/row1")->GetComponent<Engine::UI::RectTransform>()));
    EXPECT_FALSE(shortList->Find("backToTop/backButton")->IsActiveSelf()) << "a list that fits needs no way back";
    shortList->Find("backToTop")->GetComponent<UI_ScrollTopButton>()->SetForceVisible(true);
    EXPECT_TRUE(shortList->Find("backToTop/backButton")->IsActiveSelf());
}

TEST_F(ScrollTest, HorizontalListsScrollToAnElementsLeftEdge)
{
    std::string items;
    for (int i = 0; i < 8; ++i)
        items += R"(<Image id="item)" + std::to_string(i) + R"(" with="LayoutElement" preferredWidth="100"/>)";
    const auto root = Make(
        R"(<RectTransform sizeDelta="300, 100" with="ScrollView RectMask" content="#strip" horizontal="true" vertical="false">
          <RectTransform id="strip" anchorMin="0, 0" anchorMax="0, 1" pivot="0, 0.5" with="Row ContentSizeFitter" horizontal="PreferredSize">)"
        + items + R"(</RectTransform></RectTransform>)");
    // Eight items of 100 in a viewport of 300 leave a range of 500. Here the start of the list is
    // 0, whereas vertically it is 1.
    const auto view = root->GetComponent<Engine::UI::ScrollView>();
    // No frame passes before the position is read, so ScrollToLeft has to set it at once.
    HorizontalScrollUtil::ScrollToLeft(
        view.Get(), root->Find("strip/item2")->GetComponent<Engine::UI::RectTransform>().Get());
    EXPECT_NEAR(view->HorizontalNormalizedPosition(), 200.0f / 500.0f, 0.001f);
    // Item 7 starts at 700, past the range of 500, so 1.4 is held at 1.
    HorizontalScrollUtil::ScrollToLeft(
        view.Get(), root->Find("strip/item7")->GetComponent<Engine::UI::RectTransform>().Get());
    EXPECT_FLOAT_EQ(view->HorizontalNormalizedPosition(), 1);
    HorizontalScrollUtil::ScrollToLeft(
        view.Get(), root->Find("strip/item0")->GetComponent<Engine::UI::RectTransform>().Get());
    EXPECT_FLOAT_EQ(view->HorizontalNormalizedPosition(), 0);
}

// Slot 2 is the centre, and slot s holds the centre index + s - 2.
TEST_F(ScrollTest, TheCarouselMovesOnePageAtATimeAndRefillsOnlyTheFarSlot)
{
    const auto root
        = Make(R"(<RectTransform id="pages" sizeDelta="300, 200" with="InfiniteLoopScroller" scrollRect="#pages"
            containers="#p0, #p1, #p2, #p3, #p4" animationDuration="0.2">
          <RectTransform id="p0" sizeDelta="300, 200" anchoredPosition="-600, 0"/>
          <RectTransform id="p1" sizeDelta="300, 200" anchoredPosition="-300, 0"/>
          <RectTransform id="p2" sizeDelta="300, 200"/>
          <RectTransform id="p3" sizeDelta="300, 200" anchoredPosition="300, 0"/>
          <RectTransform id="p4" sizeDelta="300, 200" anchoredPosition="600, 0"/>
        </RectTransform>)");
    const auto carousel = root->GetComponent<InfiniteLoopScroller>();
    carousel->OnContainerWillShow.Subscribe(listener.Get(), &DecorationListener::WillShow);
    carousel->Initialize(10);
    EXPECT_EQ(listener->shown.size(), 5u);
    listener->shown.clear();
    carousel->MoveNext();
    // This call comes during the 0.2 s animation of the first and is dropped, so the centre goes
    // from 10 to 11 and not to 12.
    carousel->MoveNext();
    Ticks(30);
    EXPECT_EQ(carousel->GetCenterIndex(), 11);
    // Page p0 leaves on the left, becomes slot 4 on the far right and is filled with 11 + 2 = 13.
    // The other four pages keep their content and are not asked for again.
    EXPECT_EQ(listener->shown, (std::vector<std::pair<int, int>> { { 4, 13 } }));
    EXPECT_EQ(carousel->GetContainer(4)->GetNode().Name(), "p0");
    EXPECT_NEAR(carousel->GetContainer(4)->GetNode().LocalPosition().x, 600, 0.5f);
    EXPECT_NEAR(carousel->GetContainer(2)->GetNode().LocalPosition().x, 0, 0.5f);
    // Slots run from 0 to 4; an index past the end gives an empty reference.
    EXPECT_FALSE(carousel->GetContainer(5));
}

} // namespace

} // namespace Morvane::Template::Testing
