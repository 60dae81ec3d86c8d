/*
 * Builds the world-UI widgets from their content templates on a canvas and checks how they take
 * presses, raise click events, lay out their parts and show what is pushed into them; the last
 * tests cover the floating label of a gained amount and its pooling. Parts are found by node name,
 * so the names here must match those in the templates. Rectangles are read after a forced canvas
 * update, while presses and animations advance only with ticks. Press consumption and the time
 * scale are static state, so the tests let the one run out and put the other back.
 */
#include "SourceDir.h"
#include "ToolkitFixture.h"
#include "engine/input/Input.h"
#include "engine/render/Geometry.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "game/core/LocalizationStage.h"
#include "game/core/localize/LocalizedText.h"
#include "game/core/util/ColorPalette.h"
#include "game/ui/toolkit/button/CustomButton.h"
#include "game/ui/toolkit/world/FloatingUI_Currency.h"
#include "game/ui/toolkit/world/FollowingUIBase.h"
#include "game/ui/toolkit/world/FollowingUI_CellUnlock.h"
#include "game/ui/toolkit/world/FollowingUI_DragonBall.h"
#include "game/ui/toolkit/world/FollowingUI_Gauge.h"
#include "game/ui/toolkit/world/FollowingUI_HammerMan.h"
#include "game/ui/toolkit/world/FollowingUI_LensSlot.h"
#include "game/ui/toolkit/world/FollowingUI_NineTailLiver.h"
#include "game/ui/toolkit/world/FollowingUI_Overclock.h"
#include "game/ui/toolkit/world/FollowingUI_PentagramMove.h"
#include "game/ui/toolkit/world/FollowingUI_Transform.h"
#include "game/ui/toolkit/world/FollowingUI_TriggerButton.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace Morvane::Template::Testing {
namespace {

using Engine::Ref;

class Clicks final : public Engine::Object {
public:
    void Count() { ++count; }
    int count = 0;
};

/// The world kinds from their content templates on an overlay canvas, not following anything.
class WorldUIKindsTest : public ToolkitFixture {
protected:
    // Template errors are reported as failures but do not stop the test. The result is null when
    // there is no root or the root lacks a T, so a caller that cannot go on without it asserts
    // first. The canvas update lets rectangles be read before any frame has run.
    template <typename T> Ref<T> Make(const std::string& name)
    {
        const Engine::TemplateInstance made
            = Engine::TemplateLibrary::Instantiate("ui/toolkit/world/" + name, &canvas->GetNode());
        for (const Engine::TemplateError& problem : made.errors)
            ADD_FAILURE() << problem.Text();
        Engine::UI::Canvas::ForceUpdateCanvases();
        return made.root ? made.root->GetComponent<T>() : Ref<T>();
    }
    // For parts that must exist: a missing name fails the test. A node that exists but lacks a T
    // gives a null reference without a failure, which callers can use to test for the component.
    template <typename T> static Ref<T> Part(const Engine::Component& root, std::string_view name)
    {
        const Ref<Engine::Node> node
            = root.GetNode().FindInChildren([name](const Engine::Node& n) { return n.Name() == name; });
        EXPECT_TRUE(node) << name;
        return node ? node->GetComponent<T>() : Ref<T>();
    }
    // The quiet counterpart of Part: a missing name gives null and no failure, so it also serves
    // to ask whether a kind has an optional part.
    static Ref<Engine::Node> Node(const Engine::Component& root, std::string_view name)
    {
        return root.GetNode().FindInChildren([name](const Engine::Node& n) { return n.Name() == name; });
    }

    /// A gained amount's label from its content template, with its text and rectangle, on the canvas as the window
    /// places it.
    struct FloatingCurrency {
        Ref<Engine::Node> root;
        Ref<FloatingUI_Currency> label;
        Ref<Engine::UI::Label> text;
        Ref<Engine::UI::RectTransform> rect;
    };
    // The label is placed and laid out but not started; each test calls Initialize itself with its
    // own anchor, amount, colour and release callback.
    FloatingCurrency MakeFloatingCurrency()
    {
        const Engine::TemplateInstance made
            = Engine::TemplateLibrary::Instantiate("ui/toolkit/FloatingCurrency", &canvas->GetNode());
        const auto label = made.root->GetComponent<FloatingUI_Currency>();
        const auto text = Part<Engine::UI::Label>(*label, "floatingAmount");
        Engine::UI::Canvas::ForceUpdateCanvases();
        return { made.root, label, text, label->GetComponent<Engine::UI::RectTransform>() };
    }
    /// A press that goes down this frame at the centre of `rect`; whether a world button took it.
    static bool PressConsumed(const Engine::UI::RectTransform& rect)
    {
        const Engine::Rect area = rect.ScreenRect();
        Engine::Input::InjectPointer(Engine::PointerPhase::Down, { area.x + area.width / 2, area.y + area.height / 2 });
        Tick();
        // Read while the press is still fresh, because the frames run after the release let the
        // window expire.
        const bool consumed = FollowingUIBase::IsAnyConsuming();
        Engine::Input::InjectPointer(Engine::PointerPhase::Up, { area.x + area.width / 2, area.y + area.height / 2 });
        // The window covers the frame of the press and the next two, so four frames leave nothing
        // over that could be mistaken for the next press being taken.
        Ticks(4);
        return consumed;
    }
};

TEST_F(WorldUIKindsTest, AButtonTakesAPressInsideItOnlyWhileItsFocusAreaShows)
{
    const auto trigger = Make<FollowingUI_TriggerButton>("TriggerButton");
    ASSERT_TRUE(trigger);
    const auto button = Part<Engine::UI::RectTransform>(*trigger, "triggerButton");
    trigger->SetFocusAreaVisible(false);
    EXPECT_FALSE(PressConsumed(*button));
    trigger->SetFocusAreaVisible(true);
    EXPECT_TRUE(PressConsumed(*button));

    // The window lasts this frame and the next two.
    const Engine::Rect area = button->ScreenRect();
    // Two units in from the corner instead of the centre: the whole rectangle takes presses, not
    // just its middle.
    Engine::Input::InjectPointer(Engine::PointerPhase::Down, { area.x + 2, area.y + 2 });
    Tick();
    EXPECT_TRUE(FollowingUIBase::IsAnyConsuming());
    FollowingUIBase::NotifyConsumed(1); // a shorter window does not shorten it
    Tick();
    Tick();
    EXPECT_TRUE(FollowingUIBase::IsAnyConsuming());
    // If the press lands in frame N, the window covers N, N+1 and N+2. This tick moves on to N+3,
    // the first frame outside it.
    Tick();
    EXPECT_FALSE(FollowingUIBase::IsAnyConsuming());

    // A press outside is no one's.
    Engine::Input::InjectPointer(Engine::PointerPhase::Up, { area.x + 2, area.y + 2 });
    // The release and these frames clear the earlier window, so a true result below could only
    // come from the press outside.
    Ticks(3);
    Engine::Input::InjectPointer(Engine::PointerPhase::Down, { area.x - 200, area.y - 200 });
    Tick();
    EXPECT_FALSE(FollowingUIBase::IsAnyConsuming());
}

/// Each kind's button raises its event and, like every other button of the game, clicks: they were plain buttons,
/// and a tap on a locked cell's price or a hero's skill button made no sound.
TEST_F(WorldUIKindsTest, ClicksRaiseEachKindsEventWithTheClickSound)
{
    const auto clicks = Engine::New<Clicks>();
    const auto trigger = Make<FollowingUI_TriggerButton>("TriggerButton");
    const auto transform = Make<FollowingUI_Transform>("Transform");
    const auto cell = Make<FollowingUI_CellUnlock>("CellUnlock");
    const auto move = Make<FollowingUI_PentagramMove>("PentagramMove");
    const auto hammer = Make<FollowingUI_HammerMan>("HammerMan");
    const auto lens = Make<FollowingUI_LensSlot>("LensSlot");
    const auto overclock = Make<FollowingUI_Overclock>("Overclock");
    trigger->OnTriggerClicked().Subscribe(clicks.Get(), &Clicks::Count);
    transform->OnTransformClicked().Subscribe(clicks.Get(), &Clicks::Count);
    cell->OnUnlockClicked().Subscribe(clicks.Get(), &Clicks::Count);
    move->OnMoveClicked().Subscribe(clicks.Get(), &Clicks::Count);
    hammer->OnEnhanceClicked().Subscribe(clicks.Get(), &Clicks::Count);
    lens->OnUpgradeClicked().Subscribe(clicks.Get(), &Clicks::Count);
    overclock->OnOverclockClicked().Subscribe(clicks.Get(), &Clicks::Count);
    // The kinds have different types, so they are listed through their common Component base, each
    // with the name of its button node.
    for (const auto& [root, name] : std::vector<std::pair<Engine::Component*, const char*>> {
             { trigger.Get(), "triggerButton" }, { transform.Get(), "transformButton" }, { cell.Get(), "unlockButton" },
             { move.Get(), "moveButton" }, { hammer.Get(), "enhanceButton" }, { lens.Get(), "upgradeButton" },
             { overclock.Get(), "overclockButton" } }) {
        // The lookup is for CustomButton itself, so a node carrying only a plain button gives null
        // and is caught by the assertion.
        const auto button = Part<CustomButton>(*root, name);
        ASSERT_TRUE(button) << name << " is a plain button";
        EXPECT_TRUE(button->EnableClickSound()) << name;
        button->Click();
    }
    // Seven kinds share one counter and each button is clicked once, with no frame in between, so
    // the events are raised within the click.
    EXPECT_EQ(clicks->count, 7);
}

/// A hero's or a cell's button covers only the cell it stands on, in English and Korean: as wide as a cell and the
/// gaps beside it (140 units), as the hammer's, with its words, icons and cost inside it and apart, the words whole
/// at the least text size. The transform button was 200 units wide and the overclock and upgrade buttons 220, over
/// the next cell and the lane's frame.
TEST_F(WorldUIKindsTest, AButtonUnderAUnitCoversOnlyItsCell)
{
    Testing::LocalizationStage texts;
    texts.OpenTexts();
    texts.dictionary->LoadTextFolder(MorvaneSourceDir() / "content" / "text");
    constexpr float Cell = 140;
    // The parts are names that must be found somewhere under the kind's root. Overclock lists
    // none, so for it only the general checks on the button's children apply.
    const struct {
        const char* kind;
        const char* button;
        std::vector<const char*> parts;
    } kinds[] = {
        { "HammerMan", "enhanceButton", { "buttonLabel", "currencyIcon", "buttonCostText" } },
        { "LensSlot", "upgradeButton", { "costIcon", "buttonCostText" } },
        { "Overclock", "overclockButton", {} },
        { "Transform", "transformButton", { "currencyIcon", "buttonCostText", "lockObject" } },
        { "CellUnlock", "unlockButton", { "priceText" } },
    };
    for (const ELocalization language : { ELocalization::En, ELocalization::Kr }) {
        // Switched before the kinds are made, so each panel is built and measured in the language
        // being tested.
        texts.setting->SetLanguage(language);
        for (const auto& [kind, buttonName, parts] : kinds) {
            const std::string where = std::string(kind) + (language == ELocalization::Kr ? " in Korean" : "");
            const auto root = Make<FollowingUIBase>(kind);
            ASSERT_TRUE(root) << where;
            // Hidden children are skipped by the checks below, so the optional areas are switched
            // on to have everything that can show measured together. Kinds without one of these
            // nodes pass over it.
            for (const char* name : { "focusArea", "lockObject" })
                if (const auto node = Node(*root, name))
                    node->SetActive(true);
            // Sample amounts stand in the labels before the layout is forced, so the fit is
            // measured with real digits and a thousands separator.
            if (const auto cost = Node(*root, "buttonCostText"))
                cost->GetComponent<Engine::UI::Label>()->SetText("1,250");
            if (const auto price = Node(*root, "priceText"))
                price->GetComponent<Engine::UI::Label>()->SetText("25");
            Engine::UI::Canvas::ForceUpdateCanvases();
            const auto button = Part<Engine::UI::RectTransform>(*root, buttonName);
            ASSERT_TRUE(button) << where;
            // The width limit is in the canvas's own units, so it uses the local rectangle. The
            // checks on the children compare screen rectangles with each other.
            EXPECT_LE(button->GetRect().width, Cell) << where;
            const Engine::Rect whole = button->ScreenRect();
            std::vector<std::pair<std::string, Engine::Rect>> inside;
            // Covers the button's direct children, and only active ones that have a rectangle;
            // anything nested deeper is not measured by itself.
            for (const Engine::Ref<Engine::Node>& child : button->GetNode().Children()) {
                const auto rect = child->GetComponent<Engine::UI::RectTransform>();
                if (!rect || !child->IsActiveSelf())
                    continue;
                const Engine::Rect r = rect->ScreenRect();
                // The hundredth of a unit on each side absorbs float rounding, so a child that
                // fills the button exactly still counts as inside.
                EXPECT_TRUE(r.Left() >= whole.Left() - 0.01f && r.Right() <= whole.Right() + 0.01f
                    && r.Bottom() >= whole.Bottom() - 0.01f && r.Top() <= whole.Top() + 0.01f)
                    << where << ": " << child->Name() << " outside the button";
                if (const auto label = child->GetComponent<Engine::UI::Label>()) {
                    const auto layout = label->LayoutInfo();
                    EXPECT_TRUE(layout && layout->Fits)
                        << where << ": " << child->Name() << " \"" << label->Text() << "\"";
                    // A label without layout information counts as size 0 here and so fails this
                    // check as well as the one above.
                    EXPECT_GE(layout ? layout->FontSize : 0, 28 - 0.01f)
                        << where << ": " << child->Name() << " \"" << label->Text() << "\"";
                }
                inside.emplace_back(child->Name(), r);
            }
            // Starting b after a compares each pair once and never a child with itself: three
            // children give the pairs 0-1, 0-2 and 1-2.
            for (std::size_t a = 0; a < inside.size(); ++a)
                for (std::size_t b = a + 1; b < inside.size(); ++b)
                    EXPECT_TRUE(Engine::Intersect(inside[a].second, inside[b].second).IsEmpty())
                        << where << ": " << inside[a].first << " over " << inside[b].first;
            // The loops above only look at children that exist, so a part missing from the
            // template would pass them unnoticed without this check.
            for (const char* part : parts)
                EXPECT_TRUE(Node(*root, part)) << where << ": " << part;
            // Removed at once, not at the end of the test, so that the ten panels made here (five
            // kinds in two languages) do not pile up on the canvas.
            root->GetNode().DestroyImmediate();
        }
    }
    texts.CloseTexts();
}

TEST_F(WorldUIKindsTest, TheKindsShowWhatTheirOwnersPushIn)
{
    const auto white = Engine::Color(1, 1, 1, 1);
    const auto cell = Make<FollowingUI_CellUnlock>("CellUnlock");
    const auto price = Part<Engine::UI::Label>(*cell, "priceText");
    // The flag says whether the price can be paid: false colours the text with the palette's
    // not-enough colour, true turns it white again. The text is the same in both calls, so the
    // colour must follow the flag alone.
    cell->SetPriceText("120", false);
    EXPECT_EQ(price->Text(), "120");
    EXPECT_EQ(price->GetColor(), ColorPalette::NotEnoughColor);
    cell->SetPriceText("120", true);
    EXPECT_EQ(price->GetColor(), white);

    const auto hammer = Make<FollowingUI_HammerMan>("HammerMan");
    const auto level = Part<Engine::UI::Label>(*hammer, "levelText");
    hammer->SetLevel(3);
    EXPECT_EQ(level->Text(), "+3");
    // Puts a foreign text in the label so that a rewrite becomes visible: had the second
    // SetLevel(3) written again, the label would read \"+3\".
    level->SetText("changed");
    hammer->SetLevel(3); // unchanged: not rewritten
    EXPECT_EQ(level->Text(), "changed");
    hammer->SetDestroyedState(true);
    // Compares the localization key and not the displayed words, so the check needs no dictionary
    // or language.
    EXPECT_EQ(Part<LocalizedText>(*hammer, "buttonLabel")->GetKey(), "repair_button");
    hammer->SetDestroyedState(false);
    EXPECT_EQ(Part<LocalizedText>(*hammer, "buttonLabel")->GetKey(), "enhance_button");
    hammer->SetChargingState(true);
    EXPECT_TRUE(Node(*hammer, "chargingLabel")->IsActiveSelf());

    const auto transform = Make<FollowingUI_Transform>("Transform");
    const auto image = Part<Engine::UI::Image>(*transform, "transformButton");
    // One call changes both the sprite and the button's own interactable flag, and the flag is
    // what decides whether clicks work, so both are checked.
    transform->SetButtonInteractable(false);
    EXPECT_EQ(image->SpriteKey(), "ui/buttons/grey");
    EXPECT_FALSE(Part<Engine::UI::Button>(*transform, "transformButton")->IsInteractable());
    transform->SetButtonInteractable(true);
    EXPECT_EQ(image->SpriteKey(), "ui/buttons/gold");
    transform->SetLocked(true);
    EXPECT_TRUE(Node(*transform, "lockObject")->IsActiveSelf());

    const auto trigger = Make<FollowingUI_TriggerButton>("TriggerButton");
    trigger->SetInteractable(false);
    EXPECT_TRUE(Node(*trigger, "lockImage")->IsActiveSelf());
    trigger->SetInteractable(true);
    EXPECT_FALSE(Node(*trigger, "lockImage")->IsActiveSelf());

    const auto dragon = Make<FollowingUI_DragonBall>("DragonBall");
    // The label shows the first number only; the 7 does not appear in it.
    dragon->SetCount(4, 7);
    EXPECT_EQ(Part<Engine::UI::Label>(*dragon, "countText")->Text(), "4");
    // The count and the transformed view replace each other, so both nodes are checked.
    dragon->SetTransformed(true);
    EXPECT_FALSE(Node(*dragon, "countRoot")->IsActiveSelf());
    EXPECT_TRUE(Node(*dragon, "transformedRoot")->IsActiveSelf());

    const auto liver = Make<FollowingUI_NineTailLiver>("NineTailLiver");
    liver->SetCount(12);
    EXPECT_EQ(Part<Engine::UI::Label>(*liver, "countText")->Text(), "12");

    const auto gauge = Make<FollowingUI_Gauge>("Gauge");
    const auto slider = Part<Engine::UI::Slider>(*gauge, "gaugeSlider");
    EXPECT_EQ(Part<Engine::UI::Image>(*gauge, "gaugeFill")->GetColor(), Engine::Color(0.3f, 0.6f, 0.9f, 1));
    // The slider takes current divided by maximum, held at 1: 30 of 20 gives 1 and 5 of 20 gives
    // 0.25. With a maximum of 0 there is no ratio to form, so the last value stays.
    gauge->SetGauge(30, 20);
    EXPECT_FLOAT_EQ(slider->Value(), 1);
    gauge->SetGauge(5, 20);
    EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
    gauge->SetGauge(5, 0); // no maximum: unchanged
    EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
}

TEST_F(WorldUIKindsTest, AChargingHammerPanelKeepsItsLinesAndButtonApart)
{
    // Selected while the hammer charges: every part of the panel shows at once, each on its own line.
    const auto hammer = Make<FollowingUI_HammerMan>("HammerMan");
    hammer->SetFocusAreaVisible(true);
    hammer->SetChargingState(true);
    Engine::UI::Canvas::ForceUpdateCanvases();
    const std::vector<std::string> parts { "levelText", "chargingLabel", "chanceText", "enhanceButton" };
    // Four parts make six pairs, and each is checked once; the failure message names the two that
    // overlap.
    for (std::size_t a = 0; a < parts.size(); ++a)
        for (std::size_t b = a + 1; b < parts.size(); ++b)
            EXPECT_TRUE(Engine::Intersect(Part<Engine::UI::RectTransform>(*hammer, parts[a])->ScreenRect(),
                Part<Engine::UI::RectTransform>(*hammer, parts[b])->ScreenRect())
                    .IsEmpty())
                << parts[a] << " over " << parts[b];
    // The charging line and the chance read on plates of their own, with a gap between them and over the button:
    // bare, they ran together over the light cells.
    const auto rect = [&](const char* name) { return Part<Engine::UI::RectTransform>(*hammer, name)->ScreenRect(); };
    const Engine::Rect charging = rect("chargingPlate"), chance = rect("chancePlate"), button = rect("enhanceButton");
    // Screen y grows upwards, so the bottom of the upper plate minus the top of the lower one is
    // the gap. A negative result would mean an overlap. Together the two checks also fix the order
    // from top to bottom: charging, chance, button.
    EXPECT_GT(charging.Bottom() - chance.Top(), 1.0f);
    EXPECT_GT(chance.Bottom() - button.Top(), 1.0f);
    // Only the centre of each text has to lie on its plate, so this ties text to plate without
    // limiting the text's size.
    EXPECT_TRUE(charging.Contains(rect("chargingLabel").Center()));
    EXPECT_TRUE(chance.Contains(rect("chanceText").Center()));
}

// Receives the labels' release callbacks and keeps the nodes in order, so a test can tell how
// often a release came and for which node.
class Releases final : public Engine::Object {
public:
    void Take(Ref<Engine::Node> node) { released.push_back(node); }
    std::vector<Ref<Engine::Node>> released;
};

TEST_F(WorldUIKindsTest, ACurrencyLabelRisesFadesAndIsReleasedOnceWhateverEndsIt)
{
    const auto releases = Engine::New<Releases>();
    const auto [root, label, text, rect] = MakeFloatingCurrency();
    // The colour is passed with an alpha of 0.2, but the label starts fully opaque: the fade sets
    // its own alpha and takes only red, green and blue from the caller.
    label->Initialize({ 300, 400, 0 }, 25, Engine::Color(1, 0.8f, 0, 0.2f),
        Callback<void(Ref<Engine::Node>)>(releases.Get(), &Releases::Take));
    EXPECT_EQ(text->Text(), "+25");
    EXPECT_EQ(text->GetColor().a, 1);
    Engine::UI::Canvas::ForceUpdateCanvases();
    EXPECT_EQ(glm::vec2(label->GetNode().Position()), glm::vec2(300, 400)); // the anchor as it is, unprojected
    const float startY = rect->AnchoredPosition().y;
    // The rise takes 0.6 seconds. With an OutQuad ease, half the time gives 1 - 0.5 * 0.5 = 0.75
    // of the way: about 37 of 50 units up and an alpha near 0.25, well clear of both limits.
    Ticks(18); // half-way, with no start delay
    EXPECT_GT(rect->AnchoredPosition().y, startY + 20);
    EXPECT_LT(text->GetColor().a, 0.6f);
    label->GetNode().SetActive(false); // switched off before the end
    // Runs past the time at which the rise would have ended, so a second release from the normal
    // end would show in the count.
    Ticks(30);
    ASSERT_EQ(releases->released.size(), 1u);
    EXPECT_EQ(releases->released[0], root);

    // The same label is started again, as a pooled copy would be. This time it runs to its end
    // first and is switched off afterwards, which must not add a third release.
    label->GetNode().SetActive(true);
    label->Initialize({ 300, 400, 0 }, 3, Engine::Color(1, 1, 1, 1),
        Callback<void(Ref<Engine::Node>)>(releases.Get(), &Releases::Take));
    Ticks(40);
    label->GetNode().SetActive(false);
    EXPECT_EQ(releases->released.size(), 2u);
}

// The shared rise plays a gained amount frame by frame exactly as a sequence of a rise joined by a fade on unscaled
// time would, a paused game included, and takes no tween of its own.
TEST_F(WorldUIKindsTest, ACurrencyLabelRisesAndFadesAsItsUnscaledSequenceWould)
{
    const auto releases = Engine::New<Releases>();
    const auto [root, label, text, rect] = MakeFloatingCurrency();
    // With scaled time standing still, only something that runs on unscaled time can move, so any
    // movement below shows which clock the label uses.
    Engine::Time::SetTimeScale(0);
    label->Initialize({ 300, 400, 0 }, 25, Engine::Color(1, 0.8f, 0, 1),
        Callback<void(Ref<Engine::Node>)>(releases.Get(), &Releases::Take));
    // Must be read before the twin's sequence is made below, since that one does count as an
    // active tween.
    EXPECT_EQ(Engine::TweenManager::ActiveCount(), 0u);

    // The twin is a plain label that starts from the position and colour the real one has after
    // Initialize. From then on an ordinary tween sequence moves it, which gives the expected value
    // for each frame.
    const Ref<Engine::Node> twin = canvas->GetNode().CreateChild("twin");
    const Ref<Engine::UI::RectTransform> twinRect = Engine::UI::RectTransform::Ensure(*twin);
    const Ref<Engine::UI::Label> twinText = twin->AddComponent<Engine::UI::Label>();
    twinRect->SetAnchoredPosition(rect->AnchoredPosition());
    twinText->SetColor(text->GetColor());
    const Ref<Engine::Sequence> sequence = Engine::Tweens::NewSequence();
    const Ref<Engine::Tween> rise = Engine::Tweens::AnchorPosY(*twinRect, twinRect->AnchoredPosition().y + 50, 0.6f);
    rise->SetEase(Engine::Ease::OutQuad);
    sequence->Append(rise);
    const Ref<Engine::Tween> fade = Engine::Tweens::Fade(*twinText, 0, 0.6f);
    fade->SetEase(Engine::Ease::OutQuad);
    // Join starts the fade together with the rise; with Append it would only begin after the rise
    // had ended.
    sequence->Join(fade);
    // Without this the sequence would stand still at time scale 0 and never end.
    sequence->SetUnscaled();
    int frames = 0;
    // The reference turns false once the sequence has ended, which ends the loop; the limit of 60
    // stops it if that never happens. Values are compared before each tick, so frame 0 checks the
    // common start. They are compared for exact equality, so the label's arithmetic has to give
    // the same floats as the tweens.
    for (; frames < 60 && sequence; ++frames) {
        ASSERT_TRUE(releases->released.empty()) << frames;
        EXPECT_EQ(rect->AnchoredPosition().y, twinRect->AnchoredPosition().y) << frames;
        EXPECT_EQ(text->GetColor().a, twinText->GetColor().a) << frames;
        Tick();
    }
    EXPECT_FALSE(sequence);
    // Guards against a sequence that ends early, which would leave the loop with hardly any frames
    // compared.
    EXPECT_GT(frames, 30);
    EXPECT_EQ(releases->released.size(), 1u);
    // The time scale is static and would stay at zero for whatever runs next.
    Engine::Time::SetTimeScale(1);
}

// A gained amount is taken from the pool under its template's name and goes back there once it has landed; after the
// library has taken another template under that name, the next new copy is made from it.
TEST_F(WorldUIKindsTest, AGainedAmountComesFromThePoolOfTheTemplateTheLibraryHasNow)
{
    constexpr const char* name = "test/ChangingAmount";
    // Registers the template under the same name each time, replacing the one before; only the
    // font size differs, so the size later tells which template a copy was made from. The
    // assertion inside leaves only this lambda, not the test.
    const auto add = [&](const char* size) {
        const std::string text = std::string("<RectTransform with=\"FloatingUI_Currency\" text=\"#t\"><Label id=\"t\" ")
            + "size=\"" + size + "\" text=\"+0\"/></RectTransform>";
        Engine::TemplateError error;
        ASSERT_TRUE(Engine::TemplateLibrary::Add(name, "test", text, &error)) << error.Text();
    };
    // Made before any template has this name, so the reference has to look the template up when it
    // is used and not when it is constructed.
    const Engine::TemplateRef<FloatingUI_Currency> prefab(name);
    Engine::Node& parent = canvas->GetNode();
    std::vector<float> sizes; // of each label taken
    // Spawn returns nothing that is used here, so a rise in the pool's active count shows that a
    // copy was taken. Without one the lambda stops early and records no size.
    const auto spawn = [&](int64_t amount) {
        const int before = pool->GetActiveCount(name);
        FloatingUI_Currency::Spawn(
            prefab, Ref<Engine::Node>(&parent), { 300, 400, 0 }, amount, Engine::Color(1, 1, 1, 1));
        if (pool->GetActiveCount(name) == before)
            return;
        // A copy taken from the pool stands last under its parent.
        const auto text = parent.Child(parent.ChildCount() - 1)->GetComponentInChildren<Engine::UI::Label>();
        EXPECT_EQ(text->Text(), "+" + std::to_string(amount));
        sizes.push_back(text->FontSize());
    };
    spawn(1); // no such template yet
    EXPECT_EQ(pool->GetActiveCount(name), 0);
    add("30");
    spawn(2);
    spawn(3);
    add("50");
    spawn(4); // the two up hold the pool's copies, so this one is new
    EXPECT_EQ(pool->GetActiveCount(name), 3);
    // Longer than the 0.6 second rise, so all three have landed and gone back.
    Ticks(60);
    EXPECT_EQ(pool->GetActiveCount(name), 0);
    // Copies made from the replaced template are kept as well: two of size 30 and one of size 50
    // now wait in the queue.
    EXPECT_EQ(pool->GetQueuedCount(name), 3);
    spawn(5); // the oldest copy again, moved to the end
    EXPECT_EQ(pool->GetActiveCount(name), 1);
    // Amounts 2 and 3 were made from the first template, 4 from the second, and 5 reuses the copy
    // that was queued first, which is why it has size 30 again although the library now holds the
    // 50 one.
    EXPECT_EQ(sizes, (std::vector<float> { 30, 30, 50, 30 }));
}

} // namespace
} // namespace Morvane::Template::Testing
