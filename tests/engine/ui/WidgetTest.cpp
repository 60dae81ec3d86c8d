/*
 * Drives the UI widgets through templates, injected input and a virtual clock, and checks what
 * they report, draw and lay out. A test builds a template under the fixture's canvas, subscribes a
 * listener component to the widgets' events, then injects pointer, wheel or text input and runs a
 * frame before it reads the result. Layout is settled by the build, so a test that changes the
 * tree afterwards either forces a canvas update, runs a frame, or checks on purpose that neither
 * was needed. Positions follow from the 1080 by 1920 screen at scale 1, with y growing upwards, so
 * an unanchored widget is centred at (540, 960).
 */
#include "UiFixture.h"
#include "engine/render/PropertyBlock.h"
#include "engine/render/Sprite.h"
#include "engine/scene/ActionList.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIEffect.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace Engine::Testing {
namespace {

using namespace Engine::UI;

/// Counts what the widgets tell it; an owner for their events.
class Listener final : public Component {
public:
    // The handlers' signatures match the events they are subscribed to. Counts and lists are never
    // reset, so a test that reads them twice must expect the running total or take the difference.
    void Clicked() { ++clicks; }
    void Valued(const float& value) { values.push_back(value); }
    void Switched(const bool& on) { switches.push_back(on); }
    // Serves both a text input's changes and a label's clicked link, since both events carry a
    // string.
    void Typed(const std::string& text) { texts.push_back(text); }
    void Ended(const std::string& text) { ended.push_back(text); }
    void Scrolled(const glm::vec2&) { ++scrolls; }

    // A plain count is enough where the event's payload does not matter to the test.
    int clicks = 0, scrolls = 0;
    // The lists keep values in order of arrival, so comparing a whole list checks the number of
    // events as well as their content: an unwanted extra event fails the test too.
    std::vector<float> values;
    std::vector<bool> switches;
    std::vector<std::string> texts, ended;
};

/// Takes hits on the left half of the screen only.
class LeftHalfOnly final : public Component, public IRaycastFilter {
public:
    // The comparison is strict, so x = 540 itself is already refused. A refused hit falls through
    // to the graphic behind, which the raycast test relies on at x = 800.
    bool IsRaycastLocationValid(glm::vec2 screen) const override { return screen.x < 540; }
};

/// A panel whose method a template wires to a button.
class UiTestPanel final : public Component {
    // Makes Close callable by name, which the template's onClick="#panel.Close" needs; the plain
    // C++ method alone could not be found from text.
    ACTIONS(UiTestPanel, Close)

public:
    void Close() { ++closed; }
    int closed = 0;
};
// Lets a template create the component by its name, as with="UiTestPanel" does. It must be
// registered before a template that names it is instantiated.
REGISTER_COMPONENT(UiTestPanel);

// Adds a listener factory to the UI fixture; the canvas and the clean state between tests come
// from the base.
class Widgets : public UiFixture {
protected:
    // The listener sits on a root node of its own rather than under the canvas, so it takes no
    // part in layout or hit testing. A new call makes a new, empty listener.
    Ref<Listener> MakeListener()
    {
        return SceneManager::ActiveScene().CreateRoot("Listener")->AddComponent<Listener>();
    }
};

// Checks the verdict of a tap, the name given for whatever covers a node, and then the clicks that
// arrive, first with the blocker in place and then without it.
TEST_F(Widgets, TapsGoThroughHitTestingSoACoveredButtonGetsNone)
{
    // Three of the four buttons lie under a 400 by 200 blocker at the same centre, which overlaps
    // their 300 by 150 on every side: fade is a sibling, dim sits inside a panel, and the third
    // comes with the popup below. Only shop, 400 units above the middle, is free.
    const Ref<Node> root = Build(R"(
<RectTransform fill="true">
  <Button id="play" sizeDelta="300, 150" text="Play"/>
  <Button id="shop" sizeDelta="300, 150" anchoredPosition="0, 400" text="Shop"/>
  <InputBlocker id="fade" coverParent="false" sizeDelta="400, 200"/>
  <Button id="mail" sizeDelta="300, 150" anchoredPosition="0, -400" text="Mail"/>
  <RectTransform id="offer" sizeDelta="400, 200" anchoredPosition="0, -400">
    <InputBlocker id="dim" coverParent="false" sizeDelta="400, 200"/>
  </RectTransform>
  <Button id="news" sizeDelta="300, 150" anchoredPosition="0, -700" text="News"/>
  <RectTransform id="popups" fill="true"/>
</RectTransform>)");
    // A popup opened on a layer that other popups share.
    TemplateError error;
    ASSERT_TRUE(TemplateLibrary::Add("Popup_Offer", "Popup_Offer.xml", R"(
<RectTransform sizeDelta="400, 200" anchoredPosition="0, -700">
  <InputBlocker id="dimmer" coverParent="false" sizeDelta="400, 200"/>
</RectTransform>)",
        &error))
        << error.Text();
    // The popup goes under the shared popups layer, whose place at the end of the root puts it
    // above the news button.
    ASSERT_TRUE(TemplateLibrary::Instantiate("Popup_Offer", root->Find("popups").TryGet()).root);
    const auto play = Get<Button>(root, "play");
    const auto shop = Get<Button>(root, "shop");
    const Ref<Listener> listener = MakeListener();
    // Subscribing the same owner and method twice keeps both entries, so one click on play adds 2
    // to the count.
    play->Clicked().Subscribe(listener.Get(), &Listener::Clicked);
    play->Clicked().Subscribe(listener.Get(), &Listener::Clicked); // a second listener of the same owner
    shop->Clicked().Subscribe(listener.Get(), &Listener::Clicked);

    // Tap hit-tests the node's centre first and explains a refusal, so no frame is needed to learn
    // that something is in the way.
    const TapResult covered = EventSystem::Tap(play->GetNode());
    EXPECT_FALSE(covered.tapped);
    EXPECT_EQ(covered.reason, "covered by fade");
    EXPECT_EQ(EventSystem::Tap(Get<Button>(root, "mail")->GetNode()).reason, "covered by dim (in offer)")
        << "a cover inside a panel names the panel too";
    EXPECT_EQ(EventSystem::Tap(Get<Button>(root, "news")->GetNode()).reason, "covered by dimmer (in Popup_Offer)")
        << "a popup's cover names the popup, not the layer it shares";
    // Hits come front to back: the blocker was declared after the button and is therefore listed
    // first.
    const auto hits = EventSystem::RaycastAll(EventSystem::ScreenCenter(play->GetNode()));
    ASSERT_GE(hits.size(), 2u);
    EXPECT_EQ(hits[0].node->Name(), "fade");
    EXPECT_EQ(hits[1].node->Name(), "play");

    // One subscription on shop gives a count of 1; the refused taps before it have added nothing.
    ASSERT_TRUE(EventSystem::Tap(shop->GetNode()).tapped);
    Tick();
    EXPECT_EQ(listener->clicks, 1);
    std::vector<std::string> tappable;
    for (const Ref<Node>& node : EventSystem::Tappable())
        tappable.push_back(node->Name());
    // The list also runs front to back, the reverse of the order in the tree, and contains
    // blockers because they take hits themselves.
    EXPECT_EQ(tappable, std::vector<std::string>({ "dimmer", "dim", "fade", "shop" }))
        << "the covered buttons are not listed";

    // Once the blocker goes, the same tap reaches both listeners; a dead owner is skipped.
    Get<InputBlocker>(root, "fade")->GetNode().SetActive(false);
    Tick();
    ASSERT_TRUE(EventSystem::Tap(play->GetNode()).tapped);
    Tick();
    // The earlier 1 from shop plus 2 from play's two subscriptions makes 3.
    EXPECT_EQ(listener->clicks, 3);
    // The point (100, 100) lies inside the full-screen rectangles, but those have no graphic, so
    // an empty container does not count as UI under the pointer.
    EXPECT_FALSE(EventSystem::IsPointerOverUi({ 100, 100 }));
    EXPECT_TRUE(EventSystem::IsPointerOverUi(EventSystem::ScreenCenter(play->GetNode())));

    // Clicks wired in a template call the panel's method, from taps and from code alike.
    const Ref<Node> wired = Build(R"(
<RectTransform fill="true">
  <Node id="panel" with="UiTestPanel"/>
  <Button id="close" sizeDelta="120, 120" anchoredPosition="300, -600" onClick="#panel.Close"/>
</RectTransform>)",
        "test/Wired");
    ASSERT_TRUE(EventSystem::Tap(*wired->Find("close")).tapped);
    Tick();
    // Click from code reaches the panel at once, without a frame. With the tap before it, that
    // makes the expected 2.
    Get<Button>(wired, "close")->Click();
    EXPECT_EQ(wired->Find("panel")->GetComponent<UiTestPanel>()->closed, 2);

    // Not interactable: greyed, no click, also from code.
    play->SetInteractable(false);
    play->Click();
    // A disabled button still takes the hit, so the tap is reported as landed and does not fall
    // through to what lies behind. The click is what is suppressed, and the count stays at 3.
    ASSERT_TRUE(EventSystem::Tap(play->GetNode()).tapped);
    Tick();
    EXPECT_EQ(listener->clicks, 3);
}

// Covers what decides the order and validity of hits: the sort order of nested canvases, filters
// on a node, and whether a canvas blocks the world behind it.
TEST_F(Widgets, RaycastsFollowCanvasOrderFiltersAndFollowingUi)
{
    // Both images fill the screen. By tree order alone, later would be in front; the nested
    // canvas's sort order of 5 has to turn that around.
    const Ref<Node> root = Build(R"(
<RectTransform fill="true">
  <RectTransform id="raised" fill="true" with="Canvas" overrideSorting="true" sortOrder="5">
    <Image id="front" fill="true"/>
  </RectTransform>
  <Image id="later" fill="true"/>
</RectTransform>)");
    const auto hits = EventSystem::RaycastAll({ 300, 300 });
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].node->Name(), "front") << "a nested canvas with its own order draws and hits above";
    EXPECT_EQ(hits[1].node->Name(), "later");

    // The filter is put on the image's own node after the build, and takes effect on the next
    // raycast without a layout pass.
    root->Find("raised/front")->AddComponent<LeftHalfOnly>();
    EXPECT_EQ(EventSystem::RaycastAll({ 300, 300 })[0].node->Name(), "front");
    EXPECT_EQ(EventSystem::RaycastAll({ 800, 300 })[0].node->Name(), "later");

    // UI that follows units does not count as the pointer being over the UI.
    root->Find("later")->SetActive(false);
    Canvas::ForceUpdateCanvases();
    // The flag is set on the outer canvas but holds for the nested one too, since front is the one
    // image left to hit. The raycast still finds it; what changes is that it no longer counts as
    // covering the world.
    canvas->SetBlocksWorld(false);
    EXPECT_EQ(EventSystem::RaycastAll({ 300, 300 }).size(), 1u);
    EXPECT_FALSE(EventSystem::IsPointerOverUi({ 300, 300 }));
    Input::InjectTap({ 300, 300 });
    Tick();
    EXPECT_TRUE(Input::PointerDownThisFrame());
    // With world blocking off, a press on the image passes both queries. With it on, the event
    // system's query hides the press from world code while the raw input query still reports it.
    EXPECT_TRUE(EventSystem::PointerDownThisFrame());
    canvas->SetBlocksWorld(true);
    Input::InjectTap({ 300, 300 });
    Tick();
    EXPECT_TRUE(Input::PointerDownThisFrame()) << "the one that ignores UI blocking";
    EXPECT_FALSE(EventSystem::PointerDownThisFrame());
}

// A slim button keeps its drawing and takes taps as far out as its padding reaches, but no further, and never past a
// clip above it: a scroll view's rows do not take taps over the screen around the viewport.
TEST_F(Widgets, APaddedButtonTakesTapsAroundItsDrawingUpToItsPaddingAndClip)
{
    // The four paddings are read here as left, top, right, bottom: 18 above and 6 below. The row's
    // two values give it 30 at the sides and also above and below, more than its viewport has room
    // for.
    const Ref<Node> root = Build(R"(
<RectTransform fill="true">
  <Button id="speed" sizeDelta="120, 60" raycastPadding="0, 18, 0, 6"/>
  <RectTransform id="viewport" sizeDelta="400, 100" anchoredPosition="0, -400" with="RectMask">
    <Button id="row" sizeDelta="120, 60" raycastPadding="30, 30"/>
  </RectTransform>
</RectTransform>)");
    const auto speed = Get<Button>(root, "speed");
    const auto row = Get<Button>(root, "viewport/row");
    EXPECT_EQ(speed->GetNode().GetComponent<RectTransform>()->Size(), glm::vec2(120, 60)) << "drawn as before";
    const Rect drawn = speed->GetNode().GetComponent<RectTransform>()->ScreenRect();
    // The row spans 480 to 600 across and 530 to 590 up, inside a viewport that spans 340 to 740
    // and 510 to 610. Its padded area is therefore cut above and below but not at the sides.
    const Rect slot = row->GetNode().GetComponent<RectTransform>()->ScreenRect();
    const Ref<Listener> listener = MakeListener();
    speed->Clicked().Subscribe(listener.Get(), &Listener::Clicked);
    row->Clicked().Subscribe(listener.Get(), &Listener::Clicked);

    const float x = drawn.Center().x;
    // The points lie half a unit or one unit to either side of a limit. For example, the drawing's
    // top is 990 and the padding ends at 1008, so 1007.5 clicks and 1008.5 does not. The last
    // point, 619, is still within the row's padding, which ends at 620, but above the viewport's
    // top of 610.
    const struct {
        glm::vec2 point;
        int clicks;
        const char* what;
    } taps[] = {
        { { x, drawn.Top() + 17.5f }, 1, "just inside the padding above" },
        { { x, drawn.Bottom() - 5.5f }, 1, "just inside the padding below" },
        { { x, drawn.Top() + 18.5f }, 0, "past the padding above" },
        { { x, drawn.Bottom() - 6.5f }, 0, "past the padding below" },
        { { drawn.Right() + 1, drawn.Center().y }, 0, "beside it, where it has no padding" },
        { { slot.Right() + 29, slot.Center().y }, 1, "a row's padding inside the viewport" },
        { { slot.Center().x, slot.Top() + 29 }, 0, "a row's padding over the viewport's edge" },
    };
    for (const auto& tap : taps) {
        // Both buttons share one listener, so the difference per tap is compared, not the total.
        const int before = listener->clicks;
        Input::InjectTap(tap.point);
        Tick();
        EXPECT_EQ(listener->clicks - before, tap.clicks) << tap.what;
    }
}

// A graphic holds its node's rectangle: one destroyed, or taken away for another, is never read again.
TEST_F(Widgets, AGraphicFollowsTheRectangleThatTookTheGoneOnesPlace)
{
    const Ref<Node> root = Build(R"(<Image id="icon" sizeDelta="120, 60"/>)");
    const auto icon = Get<UI::Image>(root, "");
    EXPECT_FLOAT_EQ(icon->RaycastRect().width, 120);
    // The rectangle goes while the image stays, and the image is asked again with no frame
    // between, so a cached pointer would be read right after its target is gone.
    Get<RectTransform>(root, "")->DestroyImmediate();
    EXPECT_FLOAT_EQ(icon->RaycastRect().width, 0) << "without a rectangle it takes no hits";
    const Ref<RectTransform> again = root->AddComponent<RectTransform>();
    again->SetSizeDelta({ 40, 30 });
    // The new rectangle needs a layout pass before its size is known to the image, as the first
    // one got from the build.
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(icon->RaycastRect().width, 40) << "the rectangle it has now";
    EXPECT_EQ(icon->DrawSprite().Size(), glm::vec2(40, 30)) << "and draws in it";
}

// A cover raised in the frame a touch comes in, before the canvases drew it (a scene change that an answer started),
// takes that touch: the screen under it has been left.
TEST_F(Widgets, ACoverShownBeforeATouchIsDispatchedTakesIt)
{
    const Ref<Node> root = Build(R"(
<RectTransform fill="true">
  <Button id="play" sizeDelta="300, 150" text="Play"/>
  <Image id="cover" fill="true" active="false"/>
</RectTransform>)");
    const auto play = Get<Button>(root, "play");
    const Ref<Listener> listener = MakeListener();
    play->Clicked().Subscribe(listener.Get(), &Listener::Clicked);
    // Settles a frame with the cover hidden, so that what the canvas last laid out and drew does
    // not contain it.
    Tick();
    root->Find("cover")->SetActive(true);
    // Injects raw input instead of using the event system's Tap, so the hit test happens inside
    // the frame, after the cover was switched on without a forced canvas update.
    Input::InjectTap(EventSystem::ScreenCenter(play->GetNode()));
    Tick();
    EXPECT_EQ(listener->clicks, 0);

    root->Find("cover")->SetActive(false);
    Input::InjectTap(EventSystem::ScreenCenter(play->GetNode()));
    Tick();
    EXPECT_EQ(listener->clicks, 1) << "and once it is gone the button answers at once";
}

// A slow frame hands over both taps of a double tap from the window at once: each press and release counts, in order.
TEST_F(Widgets, TwoTapsFromTheWindowInOneFrameAreTwoClicks)
{
    const Ref<Node> root = Build(R"(<Button sizeDelta="300, 150" text="Go"/>)");
    const auto button = Get<Button>(root, "");
    const Ref<Listener> listener = MakeListener();
    button->Clicked().Subscribe(listener.Get(), &Listener::Clicked);
    Tick();
    // No window is open here, so the event's point is taken as it stands.
    const glm::vec2 at = EventSystem::ScreenCenter(button->GetNode());
    for (const Uint32 type : { SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP }) {
        // Zero-initialised, so fields such as the window id that the test does not set have a
        // defined value.
        SDL_Event event {};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = static_cast<Sint32>(at.x);
        event.button.y = static_cast<Sint32>(at.y);
        // The four events are handed over before a single frame runs. Keeping just the latest
        // pointer state would lose the first tap.
        ASSERT_TRUE(Input::HandleSdlEvent(event));
    }
    Tick();
    ASSERT_EQ(Input::PointerSamples().size(), 4u);
    // Index 2 is the second press, so the samples were kept in order and not merged.
    EXPECT_EQ(Input::PointerSamples()[2].phase, PointerPhase::Down);
    EXPECT_EQ(listener->clicks, 2);
    EXPECT_FALSE(Input::IsPointerHeld());
}

// Follows a press through its visible state and back, and checks that both the sprite and the
// label's offset are undone when the release lands outside.
TEST_F(Widgets, AButtonDipsWhilePressedAndAReleaseElsewhereIsNoClick)
{
    const Ref<Node> root = Build(
        R"(<Button sizeDelta="300, 150" sprite="ui/buttons/gold" pressedSprite="ui/buttons/gold_pressed" text="Go"/>)");
    const auto button = Get<Button>(root, "");
    const Ref<Listener> listener = MakeListener();
    button->Clicked().Subscribe(listener.Get(), &Listener::Clicked);
    const glm::vec2 center = EventSystem::ScreenCenter(*root);
    const auto label = button->TextLabel()->GetNode().GetComponent<RectTransform>();
    // Read after the build has laid the label out and before the press, so it is the true resting
    // place to compare with.
    const float restingY = label->GetNode().LocalPosition().y;

    Input::InjectPointer(PointerPhase::Down, center);
    Tick();
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(root->GetComponent<UI::Image>()->SpriteKey(), "ui/buttons/gold_pressed");
    EXPECT_FLOAT_EQ(label->GetNode().LocalPosition().y, restingY - 10);

    // The pointer goes 500 units sideways, far past the button's half width of 150. Move and
    // release arrive in the same frame and must be handled in that order.
    Input::InjectPointer(PointerPhase::Move, center + glm::vec2(500, 0));
    Input::InjectPointer(PointerPhase::Up, center + glm::vec2(500, 0));
    Tick();
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(root->GetComponent<UI::Image>()->SpriteKey(), "ui/buttons/gold");
    EXPECT_FLOAT_EQ(label->GetNode().LocalPosition().y, restingY);
    EXPECT_EQ(listener->clicks, 0);
}

// Checks that a group's alpha, raycast blocking and interactability reach the widgets below it,
// and how the alpha combines with a graphic's own colour.
TEST_F(Widgets, CanvasGroupsFadeBlockAndSwitchOff)
{
    const Ref<Node> root = Build(R"(
<RectTransform fill="true" with="CanvasGroup" alpha="0.5">
  <Button id="button" sizeDelta="300, 150"/>
  <RectTransform id="ghost" fill="true" with="CanvasGroup" blocksRaycasts="false">
    <Image id="veil" fill="true" color="#00000080"/>
  </RectTransform>
</RectTransform>)");
    const auto button = Get<Button>(root, "button");
    EXPECT_FLOAT_EQ(root->Find("button")->GetComponent<UI::Image>()->GroupAlpha(), 0.5f);
    EXPECT_TRUE(EventSystem::Tap(button->GetNode()).tapped) << "a group that does not block lets taps through";
    // The button itself stays enabled; it is the ancestor group that makes it refuse, once the
    // canvas update has passed the change down.
    root->GetComponent<CanvasGroup>()->SetInteractable(false);
    Canvas::ForceUpdateCanvases();
    EXPECT_FALSE(button->IsInteractable());

    // The drawn colour is the graphic's times the groups' alpha, and a colour set anew wins over one that an effect
    // gave the sprite meanwhile.
    const auto veil = Get<UI::Image>(root, "ghost/veil");
    const Color own = veil->GetColor();
    // The image's own alpha is multiplied by the root group's 0.5, while GetColor keeps returning
    // the unfaded colour. At a group alpha of 1 the two are equal.
    EXPECT_EQ(veil->DrawSprite().GetColor(), own.WithAlpha(own.a * 0.5f));
    root->GetComponent<CanvasGroup>()->SetAlpha(1);
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(veil->DrawSprite().GetColor(), own);
    veil->DrawSprite().SetColor(Color::White());
    // Sets the same colour the image already holds. Returning early on an equal value would leave
    // the effect's white on the sprite.
    veil->SetColor(own);
    EXPECT_EQ(veil->DrawSprite().GetColor(), own);

    // A group given later to a node placed before without one fades what is on it.
    const Ref<Node> face = root->Find("button");
    face->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Canvas::ForceUpdateCanvases();
    // The root group is back at 1 by now, so the 0.5 comes from the button's own new group alone.
    EXPECT_FLOAT_EQ(face->GetComponent<UI::Image>()->GroupAlpha(), 0.5f);
}

// Checks that one toggle in a group is on at a time and which changes raise an event, then how a
// slider clamps, rounds and notifies.
TEST_F(Widgets, TogglesInAGroupAreExclusiveAndSlidersSetWithOrWithoutEvent)
{
    const Ref<Node> root = Build(R"(
<Row fill="true" expandWidth="true" with="ToggleGroup">
  <Toggle id="a" isOn="true"><Image name="Checkmark" sizeDelta="20, 20"/></Toggle>
  <Toggle id="b"><Image name="Checkmark" sizeDelta="20, 20"/></Toggle>
</Row>)");
    const auto a = Get<Toggle>(root, "a"), b = Get<Toggle>(root, "b");
    const Ref<Listener> listener = MakeListener();
    a->ValueChanged().Subscribe(listener.Get(), &Listener::Switched);
    EXPECT_TRUE(root->Find("a/Checkmark")->IsActiveSelf());
    EXPECT_FALSE(root->Find("b/Checkmark")->IsActiveSelf());
    ASSERT_TRUE(EventSystem::Tap(a->GetNode()).tapped);
    Tick();
    EXPECT_TRUE(a->IsOn()) << "the one that is on stays on";
    ASSERT_TRUE(EventSystem::Tap(b->GetNode()).tapped);
    Tick();
    EXPECT_TRUE(b->IsOn());
    EXPECT_FALSE(a->IsOn());
    // Tapping the toggle that is already on raises nothing, and switching on the other one turns
    // this one off, so exactly one false is recorded.
    EXPECT_EQ(listener->switches, std::vector<bool>({ false }));

    const Ref<Node> slider = Build(R"(
<Slider id="volume" sizeDelta="600, 60" direction="BottomToTop" minValue="0" maxValue="10" wholeNumbers="true" fillRect="#fill">
  <Image id="fill" fill="true"/>
</Slider>)",
        "test/Slider");
    const auto volume = Get<Slider>(slider, "");
    volume->ValueChanged().Subscribe(listener.Get(), &Listener::Valued);
    volume->SetValueWithoutNotify(3.4f);
    // Whole numbers round 3.4 to 3, and 3 of the range 0 to 10 puts the fill's upper anchor at
    // 0.3.
    EXPECT_FLOAT_EQ(volume->Value(), 3);
    EXPECT_FLOAT_EQ(slider->Find("fill")->GetComponent<RectTransform>()->AnchorMax().y, 0.3f);
    volume->SetValue(7);
    volume->SetValue(99);
    // The silent set left no entry, and 99 was clamped to 10 before it was reported.
    EXPECT_EQ(listener->values, std::vector<float>({ 7, 10 }));

    // A press sets it from where it lands along its axis: three quarters up is 7.5, rounded.
    const Rect bar = slider->GetComponent<RectTransform>()->ScreenRect();
    // Landing at 0.76 of the bar's height gives 7.6, which rounds to 8.
    Input::InjectTap({ bar.Center().x, bar.Bottom() + bar.height * 0.76f });
    Tick();
    EXPECT_FLOAT_EQ(volume->Value(), 8);
}

// A fill that nothing else arranges is sized and placed at once, where a layout would put it, and takes no layout
// pass; one that a layout group arranges waits for the canvas's next layout.
TEST_F(Widgets, ASliderSizesAFreeFillAtOnceAndLeavesAnArrangedOneToTheLayout)
{
    const Ref<Node> root = Build(R"(
<RectTransform fill="true">
  <Slider id="free" sizeDelta="600, 60" value="1" fillRect="#fill">
    <RectTransform id="area" anchorMin="0, 0" anchorMax="1, 1" sizeDelta="-6, -6">
      <Image id="fill" anchorMin="0, 0" anchorMax="1, 1" sizeDelta="0, 0"/>
    </RectTransform>
  </Slider>
  <Slider id="arranged" anchoredPosition="0, -200" sizeDelta="600, 60" value="1" fillRect="#rowFill">
    <Row fill="true"><Image id="rowFill" sizeDelta="0, 0"/></Row>
  </Slider>
</RectTransform>)",
        "test/Bars");
    const auto free = Get<Slider>(root, "free");
    const auto fill = Get<RectTransform>(root, "free/area/fill");
    // Taken after the build's layout, so any rise in this counter comes from the slider's change.
    int rects = Canvas::LaidOutRects();
    free->SetValueWithoutNotify(0.25f);
    // The area is 6 smaller than the slider both ways, so 594 by 54, and a quarter of its width is
    // 148.5.
    EXPECT_FLOAT_EQ(fill->Size().x, 594 * 0.25f);
    EXPECT_FLOAT_EQ(fill->Size().y, 54);
    const glm::vec2 size = fill->Size(), corner = fill->WorldCorners()[0];
    Tick();
    EXPECT_EQ(Canvas::LaidOutRects(), rects);
    EXPECT_EQ(Get<UI::Image>(root, "free/area/fill")->DrawSprite().Size(), size) << "drawn at its new size";
    // Forces the full layout that was avoided above. The shortcut is right only if this pass
    // leaves size and corner where they are.
    canvas->MarkLayoutDirty();
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(fill->Size(), size);
    EXPECT_EQ(fill->WorldCorners()[0], corner);

    rects = Canvas::LaidOutRects();
    Get<Slider>(root, "arranged")->SetValueWithoutNotify(0.5f);
    Tick();
    EXPECT_GT(Canvas::LaidOutRects(), rects);
}

// Checks scrolling by drag, velocity, code and wheel. The content is 900 high in a 400 high view,
// which leaves 500 to scroll; a position of 1 is the top and 0 the bottom.
TEST_F(Widgets, ScrollViewsDragWithInertiaAndReportTheirPosition)
{
    const Ref<Node> root = Build(R"(
<ScrollView id="list" sizeDelta="600, 400" content="#content">
  <Column id="content" anchorMin="0, 1" anchorMax="1, 1" pivot="0.5, 1" sizeDelta="0, 0" with="ContentSizeFitter" vertical="PreferredSize">
    <Button id="first" with="LayoutElement" preferredHeight="300"/>
    <Image with="LayoutElement" preferredHeight="300"/>
    <Image with="LayoutElement" preferredHeight="300"/>
  </Column>
</ScrollView>)");
    const auto list = Get<ScrollView>(root, "");
    const Ref<Listener> listener = MakeListener();
    list->ValueChanged().Subscribe(listener.Get(), &Listener::Scrolled);
    Get<Button>(root, "content/first")->Clicked().Subscribe(listener.Get(), &Listener::Clicked);
    EXPECT_FLOAT_EQ(list->VerticalNormalizedPosition(), 1) << "starts at the top";

    // A drag that starts on a button scrolls and does not click it.
    const glm::vec2 start = EventSystem::ScreenCenter(*root->Find("content/first"));
    // Dragging up by 300 of the 500 would bring the position to about 0.4. The limit of 0.6 asks
    // for at least 200 of them and leaves room for how the drag begins.
    ASSERT_TRUE(EventSystem::Drag(*root->Find("content/first"), start + glm::vec2(0, 300)).tapped);
    Tick();
    EXPECT_EQ(listener->clicks, 0);
    EXPECT_GT(listener->scrolls, 0);
    EXPECT_LT(list->VerticalNormalizedPosition(), 0.6f);

    list->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(list->VerticalNormalizedPosition(), 0, 1e-4);
    // A negative y velocity moves the content down, which shows more of its top and raises the
    // position from 0.
    list->SetVelocity({ 0, -2000 });
    Tick();
    EXPECT_GT(list->VerticalNormalizedPosition(), 0) << "inertia moves it";
    list->StopMovement();
    EXPECT_EQ(list->Velocity(), glm::vec2(0));

    // The mouse wheel: up shows what is above.
    list->SetVerticalNormalizedPosition(0.5f);
    Input::InjectWheel({ 0, 1 }, EventSystem::ScreenCenter(*root));
    Tick();
    EXPECT_GT(list->VerticalNormalizedPosition(), 0.5f);

    // Content outside the viewport is clipped and takes no taps.
    list->SetVerticalNormalizedPosition(0);
    Canvas::ForceUpdateCanvases();
    // Scrolled to the end, the content has moved up by 500, so the first button lies wholly above
    // the viewport and clipping must keep it out of reach.
    EXPECT_FALSE(EventSystem::Tap(*root->Find("content/first")).tapped);
}

/// A list that opens with its rows, as a popup's does, opens at its top: on its first frame, before anything of it was
/// laid out, its content was measured where its node began, in the view's middle, and sprang towards the view's top
/// edge; the rows made the content long before it had sprung back, and it stayed scrolled by a part of a row.
TEST_F(Widgets, AListStartsAtItsTopWhenItOpens)
{
    Build("<RectTransform/>"); // the canvas
    EXPECT_TRUE(TemplateLibrary::Add("test/List", "test/List.xml", R"(
<ScrollView sizeDelta="600, 1000" content="#content" horizontal="false">
  <Column id="content" anchorMin="0, 1" anchorMax="1, 1" pivot="0.5, 1" sizeDelta="0, 0" with="ContentSizeFitter" vertical="PreferredSize">
    <Image id="row" with="LayoutElement" preferredHeight="600" active="false"/>
    <Image with="LayoutElement" preferredHeight="600"/>
  </Column>
</ScrollView>)"));
    // Instantiated directly rather than through Build, which would force a layout and hide what
    // happens on the first frame. The canvas must exist by then.
    const Ref<Node> root = TemplateLibrary::Instantiate("test/List", &canvas->GetNode()).root;
    ASSERT_TRUE(root);
    const auto list = root->GetComponent<ScrollView>();
    const auto content = root->Find("content")->GetComponent<RectTransform>();
    Tick();
    // Grows the content from 600, shorter than the view's 1000, to 1200, so that there are now 200
    // to scroll and a stray offset could persist.
    root->Find("content/row")->SetActive(true);
    // Gives any spring or inertia time to settle before the position is checked.
    Ticks(30);
    EXPECT_NEAR(content->AnchoredPosition().y, 0, 0.01f);
    EXPECT_NEAR(list->VerticalNormalizedPosition(), 1, 1e-4);
}

// Follows an edit from focus to its end, with an uncommitted composition, the character limit and
// the filter of each content type.
TEST_F(Widgets, TextInputsFilterLimitComposeAndEndTheEdit)
{
    const Ref<Node> root = Build(R"(<TextInput sizeDelta="600, 120" hint="Coupon code" characterLimit="5"/>)");
    const auto input = Get<TextInput>(root, "");
    const Ref<Listener> listener = MakeListener();
    input->ValueChanged().Subscribe(listener.Get(), &Listener::Typed);
    input->EndEdit().Subscribe(listener.Get(), &Listener::Ended);
    EXPECT_TRUE(root->Find("Hint")->IsActiveSelf());

    ASSERT_TRUE(EventSystem::Tap(*root).tapped);
    Tick();
    ASSERT_TRUE(input->IsFocused());
    Input::InjectText({ TextEventKind::Composition, "한" });
    Tick();
    // The trailing bar is the caret, which the label shows and the input's own text does not
    // contain.
    EXPECT_EQ(root->Find("Text")->GetComponent<Label>()->Text(), "한|");
    EXPECT_TRUE(listener->texts.empty()) << "composition is not yet text";
    Input::InjectText({ TextEventKind::Text, "한국어<b>" });
    Input::InjectText({ TextEventKind::Text, "xyz" });
    Input::InjectText({ TextEventKind::Backspace, {} });
    Input::InjectText({ TextEventKind::Submit, {} });
    Tick();
    // The first text has six characters and the limit of 5 drops its last one, the second finds no
    // room, and the backspace takes the b. Characters are counted, not bytes: a Hangul syllable
    // takes three bytes in UTF-8.
    EXPECT_EQ(input->Text(), "한국어<");
    EXPECT_EQ(listener->ended, std::vector<std::string>({ "한국어<" }));
    EXPECT_FALSE(input->IsFocused());
    EXPECT_EQ(input->LastEnd(), EditEnd::Done);
    // With markup off, a typed angle bracket is shown as text and cannot open a tag.
    EXPECT_FALSE(root->Find("Text")->GetComponent<Label>()->RichText());

    struct Case {
        TextContentType type;
        std::string typed, expected;
    };
    // Integer keeps a minus in front only, Decimal also keeps the first point but no second,
    // Digits drops both, and Standard keeps spaces but drops the line break.
    const Case cases[] = {
        { TextContentType::Integer, "-12a3.5-", "-1235" },
        { TextContentType::Decimal, "-1.2.5x", "-1.25" },
        { TextContentType::Digits, "-12a3.5-", "1235" },
        { TextContentType::Standard, "a b\nc", "a bc" },
    };
    for (const Case& c : cases) {
        input->SetTextWithoutNotify("");
        // Raised from 5 so that the content type, not the length, decides what is kept.
        input->SetCharacterLimit(40);
        input->SetContentType(c.type);
        input->Focus();
        Input::InjectText({ TextEventKind::Text, c.typed });
        Tick();
        EXPECT_EQ(input->Text(), c.expected);
        // Ends the edit so that the next case begins with a fresh focus.
        input->EndEditing();
    }
    // A tap elsewhere ends the edit too.
    input->Focus();
    Input::InjectTap({ 10, 10 });
    Tick();
    EXPECT_FALSE(input->IsFocused());
    // The reason differs from the Done that a submit gives, so an owner can tell the two apart.
    EXPECT_EQ(input->LastEnd(), EditEnd::LostFocus);
}

// Checks that typing, composing and deleting happen at the caret, which moves by whole characters
// even among multi-byte ones.
TEST_F(Widgets, TextInputsEditAtTheCaret)
{
    const Ref<Node> root = Build(R"(<TextInput sizeDelta="600, 120"/>)");
    const auto input = Get<TextInput>(root, "");
    // Reads the label, so the result includes the caret bar and any composition; the input's Text
    // has neither.
    const auto shown = [&] { return root->Find("Text")->GetComponent<Label>()->Text(); };
    const auto type = [](std::initializer_list<TextEvent> events) {
        // All events of a call are queued and handled in one frame, so each has to see the caret
        // as the one before it left it.
        for (const TextEvent& event : events)
            Input::InjectText(event);
        Tick();
    };
    input->Focus();
    type({ { TextEventKind::Text, "한국abc" }, { TextEventKind::Left, {} }, { TextEventKind::Left, {} } });
    EXPECT_EQ(shown(), "한국a|bc");
    type({ { TextEventKind::Composition, "어" } });
    EXPECT_EQ(shown(), "한국a어|bc") << "composition shows at the caret";
    type({ { TextEventKind::Text, "어" }, { TextEventKind::Home, {} }, { TextEventKind::Right, {} },
        { TextEventKind::Delete, {} } });
    // The commit gives 한국a어bc, Home and Right put the caret after the first character, and Delete
    // removes the 국 behind it.
    EXPECT_EQ(input->Text(), "한a어bc");
    type({ { TextEventKind::Backspace, {} }, { TextEventKind::Backspace, {} } });
    EXPECT_EQ(input->Text(), "a어bc") << "nothing before the start to remove";
    EXPECT_EQ(input->Caret(), 0u);
    type({ { TextEventKind::End, {} }, { TextEventKind::Delete, {} }, { TextEventKind::Backspace, {} } });
    // Delete at the end finds nothing to remove, then Backspace takes the c.
    EXPECT_EQ(input->Text(), "a어b");

    // The input stays focused while its text is replaced, so typing goes on without another call
    // to Focus.
    input->SetTextWithoutNotify("");
    input->SetContentType(TextContentType::Integer);
    type({ { TextEventKind::Text, "12" }, { TextEventKind::Home, {} }, { TextEventKind::Text, "-" },
        { TextEventKind::Home, {} }, { TextEventKind::Text, "7" } });
    EXPECT_EQ(input->Text(), "-12") << "a sign goes first only, and nothing goes before it";
}

// Checks that an effect reaches the sprite's outline and glow, is taken off when disabled, and
// swells over time when pulsing.
TEST_F(Widgets, AnEffectHighlightsItsGraphicWhileEnabled)
{
    const Ref<Node> root
        = Build(R"(<Image sizeDelta="200, 100" with="UIEffect" outlineWidth="6" outlineColor="#ffd76a" glow="2"/>)");
    Sprite& sprite = Get<UI::Image>(root, "")->DrawSprite();
    // Reads the property block anew on every call, as a copy kept from before would miss the
    // effect's changes.
    const auto glow = [&] {
        PropertyBlock block;
        sprite.GetPropertyBlock(block);
        return block.GetFloat(ShaderProperties::OverlayGlow());
    };
    EXPECT_FLOAT_EQ(glow(), 2);
    ASSERT_TRUE(sprite.Outline());
    EXPECT_FLOAT_EQ(sprite.Outline()->width, 6);
    const auto effect = Get<UIEffect>(root, "");
    effect->SetEnabled(false);
    EXPECT_FLOAT_EQ(glow(), 0);
    EXPECT_FALSE(sprite.Outline());

    const Ref<Node> pulsing
        = Build(R"(<Image sizeDelta="200, 100" with="UIEffect" glow="4" pulse="1"/>)", "test/Pulse");
    const auto pulse = Get<UIEffect>(pulsing, "");
    // Thirty frames of a sixtieth are half a second, where the glow nears its full 4; thirty more
    // complete the one-second pulse and bring it back to 0. The tolerance allows for falling
    // slightly beside the peak.
    Ticks(30, 1.0 / 60);
    EXPECT_NEAR(pulse->CurrentGlow(), 4, 0.3f) << "at the top of the swell half way through";
    Ticks(30, 1.0 / 60);
    EXPECT_NEAR(pulse->CurrentGlow(), 0, 0.3f);
}

// Checks that a label picks its font from weight and language, and picks again when either changes
// after it was built.
TEST_F(Widgets, ALabelsFontChangesWithItsFaceAndLanguage)
{
    const auto label = Get<Label>(Build(R"(<Label sizeDelta="400, 80" text="x"/>)"), "");
    const std::string english = label->FontAsset();
    // The default language is static and shared by labels, so it is set back to English before the
    // comparison with the first font.
    Label::SetDefaultLanguage("ko");
    const std::string korean = label->FontAsset();
    Label::SetDefaultLanguage("en");
    EXPECT_NE(english, korean);
    EXPECT_EQ(label->FontAsset(), english);
    label->SetWeight(FontWeight::Black);
    EXPECT_NE(label->FontAsset(), english);
    label->SetLanguage("th");
    // The label's own language wins over the default, which is still English, and the weight set
    // before is kept.
    EXPECT_EQ(label->FontAsset(), "Black/th");
}

// Checks that a link can be found and tapped where it was laid out, and that the same text without
// rich text counts its tags as characters.
TEST_F(Widgets, LabelsHitTestTheirLinksAndKeepMarkupWhenTagsAreOff)
{
    // The tags are escaped because the template is XML; the label receives them unescaped. It
    // needs raycastTarget to take the tap on its link.
    const Ref<Node> root = Build(R"(
<Label sizeDelta="900, 200" raycastTarget="true" size="40" text="Read the &lt;link=&quot;terms&quot;&gt;&lt;u&gt;terms&lt;/u&gt;&lt;/link&gt; first"/>)");
    const auto label = Get<Label>(root, "");
    const auto info = label->LayoutInfo();
    ASSERT_EQ(info->Links.size(), 1u);
    const TextLinkBox& box = info->Links[0];
    const Rect rect = label->GetNode().GetComponent<RectTransform>()->ScreenRect();
    // The link box is measured from the label's top left corner with y downwards, while the
    // screen's y goes up, hence the subtractions from the top.
    const glm::vec2 onLink { rect.Left() + box.X + box.Width / 2, rect.Top() - box.Y - box.Height / 2 };
    EXPECT_EQ(label->LinkAt(onLink), "terms");
    EXPECT_EQ(label->LinkAt({ rect.Right() - 5, rect.Bottom() + 5 }), std::nullopt);

    const Ref<Listener> listener = MakeListener();
    label->LinkClicked().Subscribe(listener.Get(), &Listener::Typed);
    Input::InjectTap(onLink);
    Tick();
    EXPECT_EQ(listener->texts, std::vector<std::string>({ "terms" }));

    label->SetRichText(false);
    // The source is plain ASCII, so its size in bytes equals its characters: 48 with the tags
    // included.
    EXPECT_EQ(label->CharacterCount(),
        static_cast<int>(std::string("Read the <link=\"terms\"><u>terms</u></link> first").size()));
}

} // namespace
} // namespace Engine::Testing
