#include "SourceDir.h"
#include "ToolkitFixture.h"
#include "engine/base/FrameLoop.h"
#include "engine/base/Random.h"
#include "engine/base/SmallBlocks.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenWindow.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenLayout.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Window.h"
#include "engine/scene/SceneLoop.h"
#include "engine/scene/TemplateRef.h"
#include "engine/text/TextEngine.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/view/ViewPositionHelper.h"
#include "game/core/channels/EnemyEventChannel.h"
#include "game/core/channels/PlayerEventChannel.h"
#include "game/core/channels/WaveEventChannel.h"
#include "game/core/channels/WorldUIEventChannel.h"
#include "game/core/effects/EffectManager.h"
#include "game/core/effects/EffectSetting.h"
#include "game/ui/toolkit/world/FloatingUI.h"
#include "game/ui/toolkit/world/FloatingUI_Enemy.h"
#include "game/ui/toolkit/world/FollowingUI_HammerMan.h"
#include "game/ui/toolkit/world/FollowingUI_HpBar.h"
#include "game/ui/toolkit/world/FollowingUI_TriggerButton.h"
#include "game/ui/toolkit/world/WorldUIManager.h"
#include "lockstep/EventDispatcher.h"

#include <climits>
#include <gtest/gtest.h>
#include <set>

namespace Morvane::Template::Testing {
namespace {

using Engine::Ref;

constexpr const char* HpBarKey = "ui/toolkit/world/HpBar";
constexpr const char* DamageKey = "Floating - Enemy Damage";

/// What the requesters were handed.
class Receiver final : public Engine::Object {
public:
    void Following(Ref<Engine::Node> node) { following.push_back(node); }
    void Floating(Ref<FloatingUI> label) { floating.push_back(label); }
    std::vector<Ref<Engine::Node>> following;
    std::vector<Ref<FloatingUI>> floating;
};

/// The battle's world-UI layer from the content over the real pool, a main camera over the world and one unit.
class WorldUITest : public ToolkitFixture {
protected:
    void SetUp() override
    {
        ToolkitFixture::SetUp();
        auto& scene = Engine::SceneManager::ActiveScene();
        camera = scene.CreateRoot("camera")->AddComponent<Engine::Camera>();
        unit = scene.CreateRoot("unit");
        unit->SetPosition({ 1, 2, 0 });
        effects = scene.CreateRoot("effects")->AddComponent<EffectManager>();
        effects->SetEffectSetting(Ref<EffectSetting>(effectSetting.Get()));
        GlobalServiceLocator::Instance().Register<IEffectService>(static_cast<IEffectService*>(effects.Get()));
        channel = hub->GetEvent<WorldUIEventChannel>();
        const Engine::TemplateInstance layer = Engine::TemplateLibrary::Instantiate("ui/toolkit/WorldUI", nullptr);
        for (const Engine::TemplateError& problem : layer.errors)
            ADD_FAILURE() << problem.Text();
        if (layer.detached)
            scene.AddRoot(*layer.detached);
        manager = Engine::SceneManager::FindObjectOfType<WorldUIManager>(true);
        ASSERT_TRUE(manager);
        Finish(manager->Initialize());
        Engine::UI::Canvas::ForceUpdateCanvases();
    }

    void TearDown() override
    {
        Engine::Camera::SetScreen(std::nullopt);
        ToolkitFixture::TearDown();
    }

    Ref<FollowingUI_HpBar> RequestBar(glm::vec3 offset = { 0, 1, 0 })
    {
        channel->RequestFollowingUI(Engine::TemplateRef<>(HpBarKey), unit, offset,
            Callback<void(Ref<Engine::Node>)>(receiver.Get(), &Receiver::Following));
        for (int i = 0; i < 10 && receiver->following.empty(); ++i)
            Tick();
        return receiver->following.empty() ? Ref<FollowingUI_HpBar>()
                                           : receiver->following.back()->GetComponent<FollowingUI_HpBar>();
    }
    /// The element of `ui/toolkit/world/KIND` that follows the unit at `offset`, once it has come.
    Ref<Engine::Node> RequestFollowing(const std::string& kind, glm::vec3 offset)
    {
        receiver->following.clear();
        channel->RequestFollowingUI(Engine::TemplateRef<>("ui/toolkit/world/" + kind), unit, offset,
            Callback<void(Ref<Engine::Node>)>(receiver.Get(), &Receiver::Following));
        Tick();
        return receiver->following.empty() ? Ref<Engine::Node>() : receiver->following.back();
    }
    /// The canvases and the camera laid out for a window of `width` × `height`.
    static void SetWindow(int width, int height)
    {
        Engine::UI::Canvas::SetScreen(Engine::ScreenLayout::ForWindow(width, height));
        Engine::Camera::SetScreen(Engine::ScreenLayout::ForWindow(width, height));
        Engine::UI::Canvas::ForceUpdateCanvases();
    }
    void RequestNumber(int64_t value)
    {
        channel->RequestFloatingUI(Engine::TemplateRef<>(DamageKey), { 0, 0, 0 }, value,
            Callback<void(Ref<FloatingUI>)>(receiver.Get(), &Receiver::Floating));
    }
    glm::vec2 ScreenOf(glm::vec3 world) const { return camera->WorldToScreen({ world.x, world.y }); }
    /// The height in the world that the window shows at the pixel height `pixel`.
    float WorldHeightAt(float pixel) const
    {
        const float origin = ScreenOf({ 0, 0, 0 }).y;
        return (pixel - origin) / (ScreenOf({ 0, 1, 0 }).y - origin);
    }
    /// The world's x at a window pixel's column, the camera's projection being linear.
    float WorldXAt(float pixel) const
    {
        const float x0 = ScreenOf({ 0, 0, 0 }).x;
        return (pixel - x0) / (ScreenOf({ 1, 0, 0 }).x - x0);
    }
    static glm::vec2 At(const Engine::Node& node) { return { node.Position().x, node.Position().y }; }
    /// The rectangles of the battle's HUD `root` that stand over the world: its board, and a hero of its preview
    /// strip over the board's right end, as the strip shows one.
    static std::vector<std::pair<std::string, Ref<Engine::UI::RectTransform>>> HudMarks(Engine::Node& root)
    {
        const auto board = FindNamed(root, "boardPanel");
        const auto strip = FindNamed(root, "heroPreview");
        if (!board || !strip)
            return {};
        const Engine::TemplateInstance slot
            = Engine::TemplateLibrary::Instantiate("ui/battle/HeroPreviewSlot", strip.Get());
        if (!slot.root)
            return {};
        return { { "the board", board->GetComponent<Engine::UI::RectTransform>() },
            { "a hero preview", slot.root->GetComponent<Engine::UI::RectTransform>() } };
    }

    Ref<Engine::Camera> camera;
    Ref<Engine::Node> unit;
    Ref<WorldUIEventChannel> channel;
    Ref<WorldUIManager> manager;
    Ref<EffectManager> effects;
    Engine::Owned<EffectSetting> effectSetting = Engine::New<EffectSetting>();
    Engine::Owned<Receiver> receiver = Engine::New<Receiver>();
};

TEST_F(WorldUITest, AFollowingElementArrivesFollowingItsTargetAndGoesBackOnlyWhenReleased)
{
    const Ref<FollowingUI_HpBar> bar = RequestBar({ 0, 1.5f, 0 });
    ASSERT_TRUE(bar);
    EXPECT_TRUE(bar->IsFollowing());
    EXPECT_TRUE(bar->GetNode().IsActiveSelf());
    EXPECT_EQ(bar->GetNode().Parent()->Name(), "followingFolder");
    EXPECT_EQ(At(bar->GetNode()), ScreenOf({ 1, 3.5f, 0 }));
    EXPECT_EQ(pool->GetActiveCount(HpBarKey), 1);

    // The canvas's layout keeps it there, and it follows the unit.
    Engine::UI::Canvas::ForceUpdateCanvases();
    EXPECT_EQ(At(bar->GetNode()), ScreenOf({ 1, 3.5f, 0 }));
    unit->SetPosition({ -2, 0, 0 });
    Tick();
    Engine::UI::Canvas::ForceUpdateCanvases();
    EXPECT_EQ(At(bar->GetNode()), ScreenOf({ -2, 1.5f, 0 }));

    // The unit goes: the bar hides but stays with its requester until released.
    unit->Destroy();
    Ticks(2);
    EXPECT_FALSE(bar->GetNode().IsActiveSelf());
    EXPECT_EQ(pool->GetActiveCount(HpBarKey), 1);
    channel->ReleaseUI(receiver->following.back());
    EXPECT_EQ(pool->GetActiveCount(HpBarKey), 0);
}

TEST_F(WorldUITest, PlacementSkipsUnchangedFramesAndRetargetingMovesOnTheNextLateFrame)
{
    const Ref<FollowingUI_HpBar> bar = RequestBar();
    ASSERT_TRUE(bar);
    const glm::vec2 placed = At(bar->GetNode());

    // Nothing that projects changed: the element is not written to.
    const Ref<Engine::UI::RectTransform> rect = bar->GetComponent<Engine::UI::RectTransform>();
    rect->SetAnchoredPosition({ 7, 7 });
    Tick();
    EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(7, 7));
    // Only the screen changed: it is placed again.
    Engine::UI::Canvas::SetScreen(Engine::ScreenLayout::ForWindow(540, 960));
    Engine::Camera::SetScreen(Engine::ScreenLayout::ForWindow(540, 960));
    Tick();
    EXPECT_NE(rect->AnchoredPosition(), glm::vec2(7, 7));
    Engine::UI::Canvas::ForceUpdateCanvases();
    EXPECT_EQ(At(bar->GetNode()), ScreenOf({ 1, 3, 0 }));
    EXPECT_NE(At(bar->GetNode()), placed);
    // Only the camera turned, by itself or with a node it hangs under: placed again where the turned view shows it.
    const Ref<Engine::Node> rig = Engine::SceneManager::ActiveScene().CreateRoot("rig");
    camera->GetNode().SetParent(rig.Get());
    Tick();
    for (Engine::Node* turned : { &camera->GetNode(), rig.Get() }) {
        rect->SetAnchoredPosition({ 7, 7 });
        Tick();
        ASSERT_EQ(rect->AnchoredPosition(), glm::vec2(7, 7));
        turned->SetLocalEulerAngles({ 0, 0, turned->LocalEulerAngles().z + 30 });
        Tick();
        Engine::UI::Canvas::ForceUpdateCanvases();
        EXPECT_EQ(At(bar->GetNode()), ScreenOf({ 1, 3, 0 })) << turned->Name();
    }

    const Ref<Engine::Node> other = Engine::SceneManager::ActiveScene().CreateRoot("other");
    other->SetPosition({ 3, -1, 0 });
    const glm::vec2 before = At(bar->GetNode());
    bar->SetFollowTarget(other);
    EXPECT_EQ(At(bar->GetNode()), before);
    Tick();
    Engine::UI::Canvas::ForceUpdateCanvases();
    EXPECT_EQ(At(bar->GetNode()), ScreenOf({ 3, 0, 0 }));
}

// A hero's body is hidden while its summon trail flies, and its skills make their controls as they load: the hammer's
// "+0" stood on the empty cell before the hero did. Over a hidden unit no control is drawn, also one that comes after
// the hiding and one that follows a node under the unit, and no tap meets the buttons that cannot be seen; shown again
// with the unit, each shows what its kind switched on or off meanwhile.
TEST_F(WorldUITest, ControlsOverAHiddenUnitShowOnlyWithItAndAsTheirKindsLeftThem)
{
    const Ref<Engine::Node> hand = Engine::SceneManager::ActiveScene().CreateRoot("hand");
    hand->SetParent(unit.Get());
    const Ref<Engine::Node> hammer = RequestFollowing("HammerMan", { 0, -1.25f, 0 });
    const Ref<Engine::Node> overclock = RequestFollowing("Overclock", { 0, -0.5f, 0 });
    ASSERT_TRUE(hammer && overclock);
    overclock->GetComponent<FollowingUIBase>()->Enable(false); // its kind shows nothing now
    const Ref<FollowingUI_HammerMan> hammerMan = hammer->GetComponent<FollowingUI_HammerMan>();

    FollowingUIBase::SetHiddenWithTarget(*unit, true);
    receiver->following.clear();
    channel->RequestFollowingUI(Engine::TemplateRef<>("ui/toolkit/world/TriggerButton"), hand, { 0, -0.9f, 0 },
        Callback<void(Ref<Engine::Node>)>(receiver.Get(), &Receiver::Following));
    Tick();
    ASSERT_EQ(receiver->following.size(), 1u);
    const Ref<Engine::Node> trigger = receiver->following.front();
    // The unit is selected meanwhile: the kinds show their buttons.
    hammerMan->SetFocusAreaVisible(true);
    trigger->GetComponent<FollowingUI_TriggerButton>()->SetFocusAreaVisible(true);

    const auto drawnAlphas = [](const Engine::Node& element) {
        std::set<float> alphas;
        for (const auto& graphic : element.GetComponentsInChildren<Engine::UI::Graphic>())
            alphas.insert(graphic->GroupAlpha());
        return alphas;
    };
    for (const bool hidden : { true, false }) {
        FollowingUIBase::SetHiddenWithTarget(*unit, hidden);
        Tick();
        Engine::UI::Canvas::ForceUpdateCanvases();
        const std::string when = hidden ? "hidden" : "shown again";
        for (const auto& [element, buttonName] :
            { std::pair { hammer, "enhanceButton" }, std::pair { trigger, "triggerButton" } }) {
            EXPECT_TRUE(element->IsActiveSelf()) << when << ": " << element->Name();
            EXPECT_EQ(drawnAlphas(*element), std::set<float> { hidden ? 0.0f : 1.0f })
                << when << ": " << element->Name();
            const Ref<Engine::Node> button = FindNamed(*element, buttonName);
            ASSERT_TRUE(button) << buttonName;
            const glm::vec2 centre = button->GetComponent<Engine::UI::RectTransform>()->ScreenRect().Center();
            EXPECT_EQ(button->GetComponent<Engine::UI::Graphic>()->Raycast(centre), !hidden)
                << when << ": " << buttonName;
        }
        EXPECT_TRUE(FindNamed(*hammer, "focusArea")->IsActiveSelf()) << when;
        EXPECT_FALSE(overclock->IsActiveSelf()) << when << ": the overclock stays as its kind left it";
    }
}

TEST_F(WorldUITest, TheHpBarHidesWhenFullAndFlashesAfterEachHitThatDoesNotKill)
{
    const Ref<FollowingUI_HpBar> bar = RequestBar();
    ASSERT_TRUE(bar);
    const auto slider = bar->GetComponentInChildren<Engine::UI::Slider>();
    Ref<Engine::UI::Image> fill;
    for (const Ref<Engine::UI::Image>& image : bar->GetComponentsInChildren<Engine::UI::Image>())
        if (image->GetNode().Name() == "hpFill")
            fill = image;
    ASSERT_TRUE(slider && fill);

    bar->SetHp(100, 100);
    EXPECT_FALSE(bar->IsVisualShown());
    // Hidden, it does not follow its unit, at no cost; shown, it stands over the unit at once.
    const glm::vec2 hiddenAt = At(bar->GetNode());
    unit->SetPosition({ -2, 0, 0 });
    Tick();
    EXPECT_EQ(At(bar->GetNode()), hiddenAt);
    const size_t updatingWhileHidden = Engine::Detail::SceneLoop::UpdatingCount();

    bar->SetHp(50, 100); // a hit: shown for 0.2 s
    EXPECT_TRUE(bar->IsVisualShown());
    EXPECT_EQ(At(bar->GetNode()), ScreenOf({ -2, 1, 0 }));
    EXPECT_EQ(Engine::Detail::SceneLoop::UpdatingCount(), updatingWhileHidden + 1) << "back in the late updates";
    EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
    EXPECT_EQ(fill->GetColor(), Engine::Color(0.8f, 0.8f, 0.2f, 1));
    unit->SetPosition({ -1, 0, 0 });
    Tick(0.15);
    EXPECT_EQ(At(bar->GetNode()), ScreenOf({ -1, 1, 0 })) << "it follows again";
    bar->SetHp(10, 100); // a second hit restarts the delay: one wait is pending, not two
    EXPECT_TRUE(bar->IsAutoHidePending());
    EXPECT_EQ(fill->GetColor(), Engine::Color(0.8f, 0.2f, 0.2f, 1));
    // A colour set from outside lasts until the next value, which gives the band's back though the band stays.
    bar->SetHpColor(Engine::Color(0, 0, 1, 1));
    EXPECT_EQ(fill->GetColor(), Engine::Color(0, 0, 1, 1));
    bar->SetHp(9, 100);
    EXPECT_EQ(fill->GetColor(), Engine::Color(0.8f, 0.2f, 0.2f, 1));
    Tick(0.15);
    EXPECT_TRUE(bar->IsVisualShown());
    Tick(0.1);
    EXPECT_FALSE(bar->IsVisualShown());

    bar->SetHp(0, 100); // a killing hit schedules nothing and shows the bar
    EXPECT_TRUE(bar->IsVisualShown());
    Tick(0.5);
    EXPECT_TRUE(bar->IsVisualShown());

    bar->SetHp(5, 0); // no maximum: nothing shown changes
    EXPECT_TRUE(bar->IsVisualShown());
    EXPECT_FLOAT_EQ(slider->Value(), 0.0f);

    // Released and taken again, the bar starts clean: its first value is no hit. The one made ahead in a quiet frame
    // waits before it.
    channel->ReleaseUI(receiver->following.back());
    Ref<FollowingUI_HpBar> again;
    for (int i = 0; i < 3 && again != bar; ++i)
        again = RequestBar();
    ASSERT_EQ(again, bar);
    again->SetHp(40, 100);
    again->SetHp(40, 100);
    Tick(0.5);
    EXPECT_TRUE(again->IsVisualShown());
}

// A bar hit tick after tick keeps one wait, which each hit starts over, and hides in the frame in which a wait made at
// its last hit ends, over frames of uneven length; a delay changed between hits is the one the next hit waits for.
TEST_F(WorldUITest, TheHpBarHidesWhereAWaitFromItsLastHitEnds)
{
    const Ref<FollowingUI_HpBar> bar = RequestBar();
    ASSERT_TRUE(bar);
    bar->SetHp(100, 100);
    int64_t hp = 100;
    for (const float laterDelay : { 0.2f, 0.3f }) {
        bar->SetAutoHideAfterHit(true, 0.2f);
        bool waitEnded = false;
        for (int frame = 0; frame < 60 && !waitEnded; ++frame) {
            if (frame == 9)
                bar->SetAutoHideAfterHit(true, laterDelay);
            if (frame < 20 && frame % 2 == 0) {
                bar->SetHp(hp -= 2, 100);
                EXPECT_TRUE(bar->IsAutoHidePending()) << frame;
                if (frame == 18)
                    Engine::Tweens::DelayedCall(laterDelay, *receiver, [&] { waitEnded = true; });
            }
            Tick(frame % 3 == 0 ? 0.03 : 0.01);
            EXPECT_EQ(bar->IsVisualShown(), !waitEnded) << laterDelay << " " << frame;
        }
        EXPECT_TRUE(waitEnded) << laterDelay;
    }
}

// A hit that a tween's callback lands (the end of a throw) waits as a delayed call made there would, from the next
// frame on; a bar destroyed while its hide waits takes the wait with it, and the next bar's wait runs as usual.
TEST_F(WorldUITest, TheHpBarHideMadeInATweenCallbackEndsWithAWaitMadeThere)
{
    const Ref<FollowingUI_HpBar> bar = RequestBar();
    ASSERT_TRUE(bar);
    bar->SetHp(100, 100);
    bool twinEnded = false;
    Engine::Tweens::DelayedCall(0.05f, *receiver, [&] {
        bar->SetHp(90, 100);
        Engine::Tweens::DelayedCall(0.2f, *receiver, [&] { twinEnded = true; });
    });
    for (int frame = 0; frame < 40 && !twinEnded; ++frame) {
        Tick(frame % 2 == 0 ? 0.03 : 0.02);
        EXPECT_EQ(bar->IsVisualShown(), bar->IsAutoHidePending()) << frame;
        if (twinEnded || frame > 6)
            EXPECT_EQ(bar->IsVisualShown(), !twinEnded) << frame;
    }
    EXPECT_TRUE(twinEnded);

    bar->SetHp(80, 100);
    bar->GetNode().Destroy();
    Tick(0.3);
    receiver->following.clear();
    const Ref<FollowingUI_HpBar> next = RequestBar();
    ASSERT_TRUE(next);
    next->SetHp(100, 100);
    next->SetHp(50, 100);
    Tick(0.1);
    EXPECT_TRUE(next->IsVisualShown());
    Tick(0.15);
    EXPECT_FALSE(next->IsVisualShown());
    EXPECT_FALSE(next->IsAutoHidePending());
}

// The first hit of a run, landed by a system of the frame (a battle's step), hides where a delayed call made there
// ends: the list of waits runs once a bar is made, as the tween system runs all game long.
TEST_F(WorldUITest, TheFirstHitLandedInAFrameHidesWhereADelayedCallMadeThereEnds)
{
    const Ref<FollowingUI_HpBar> bar = RequestBar();
    ASSERT_TRUE(bar);
    bar->SetAutoHideAfterHit(true, 0.1f);
    bar->SetHp(100, 100);
    Engine::Tweens::DelayedCall(0, *receiver, [] { }); // the tween system runs, as it does all game long
    Tick();
    int frame = 0;
    bool waitEnded = false;
    const int step = Engine::FrameLoop::AddSystem(Engine::FramePhase::Update, 0, [&] {
        if (frame++ != 2)
            return;
        bar->SetHp(90, 100);
        Engine::Tweens::DelayedCall(0.1f, *receiver, [&] { waitEnded = true; });
    });
    for (int i = 0; i < 20; ++i) {
        Tick(0.03);
        EXPECT_EQ(bar->IsVisualShown(), frame > 2 && !waitEnded) << i;
    }
    Engine::FrameLoop::RemoveSystem(step);
    EXPECT_TRUE(waitEnded);
}

TEST_F(WorldUITest, DamageNumbersShowAbbreviatedRiseFadeAndGoBackOnce)
{
    const std::vector<std::pair<int64_t, std::string>> cases { { 1234, "1.23K" }, { 1200, "1.2K" }, { 999, "999" },
        { 1'050'000, "1.05M" }, { 1'005, "1K" }, { 12'345, "12.3K" }, { 123'456, "123K" }, { -5, "0" } };
    for (const auto& [value, text] : cases)
        RequestNumber(value);
    Tick();
    ASSERT_EQ(receiver->floating.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(receiver->floating[i]->Text()->Text(), cases[i].second);
    EXPECT_EQ(manager->ActiveFloatingCount(), cases.size());
    const Ref<FloatingUI> label = receiver->floating[0];
    EXPECT_EQ(label->GetNode().Parent()->Name(), "floatingFolder");
    const Ref<Engine::UI::RectTransform> rect = label->GetComponent<Engine::UI::RectTransform>();
    const float startY = rect->AnchoredPosition().y;
    EXPECT_EQ(At(label->GetNode()), ScreenOf({ 0, 0, 0 }));

    Ticks(22); // still waiting
    EXPECT_NEAR(rect->AnchoredPosition().y, startY, 0.5f);
    EXPECT_NEAR(label->Text()->GetColor().a, 1, 0.05f);
    Ticks(24); // half-way through the rise
    EXPECT_GT(rect->AnchoredPosition().y, startY + 20);
    EXPECT_LT(label->Text()->GetColor().a, 0.5f);
    Ticks(30);
    EXPECT_EQ(manager->ActiveFloatingCount(), 0u);
    EXPECT_EQ(pool->GetActiveCount(DamageKey), 0);
    EXPECT_FALSE(label->GetNode().IsActiveSelf());
}

// A hit on an enemy by the window's edge, where the road runs, centred its number there, and a long one ran off the
// window: a number stays whole inside it, at either edge and at a phone's and a 3:4 window; in the middle it stays
// where the hit was.
TEST_F(WorldUITest, ANumberByTheWindowsEdgeStaysWholeInsideIt)
{
    for (const auto [width, height] : { std::pair { 540, 960 }, std::pair { 720, 960 } }) {
        SetWindow(width, height);
        receiver->floating.clear();
        for (const float pixel : { 0.0f, 4.0f, static_cast<float>(width) / 2, static_cast<float>(width) - 2 })
            channel->RequestFloatingUI(Engine::TemplateRef<>(DamageKey), { WorldXAt(pixel), 0, 0 }, 123'456'789,
                Callback<void(Ref<FloatingUI>)>(receiver.Get(), &Receiver::Floating));
        Tick();
        ASSERT_EQ(receiver->floating.size(), 4u);
        Engine::UI::Canvas::ForceUpdateCanvases();
        for (size_t i = 0; i < receiver->floating.size(); ++i) {
            const Ref<Engine::UI::Label> text = receiver->floating[i]->Text();
            const Ref<Engine::UI::RectTransform> rect = text->GetComponent<Engine::UI::RectTransform>();
            const Engine::Rect box = rect->ScreenRect();
            const float wide = text->PreferredSizeWithin(0).x * box.width / rect->GetRect().width;
            const float centre = box.x + box.width / 2;
            const std::string where
                = "number " + std::to_string(i) + " at " + std::to_string(width) + "x" + std::to_string(height);
            EXPECT_GE(centre - wide / 2, 0) << where;
            EXPECT_LE(centre + wide / 2, static_cast<float>(width)) << where;
            if (i == 2)
                EXPECT_NEAR(centre, static_cast<float>(width) / 2, 0.5f) << where;
        }
        Ticks(80);
    }
}

// The road comes onto the lane from just beyond a 9:16 view's left side: a boss held there shows its bar whole at the
// window's edge, and a bar over a unit inside the view stays centred over it.
TEST_F(WorldUITest, AnHpBarOverAUnitPastTheWindowsSideStaysWholeInsideIt)
{
    for (const auto [width, height] : { std::pair { 540, 960 }, std::pair { 720, 960 } }) {
        SetWindow(width, height);
        unit->SetPosition({ WorldXAt(-20), 0, 0 });
        const Ref<FollowingUI_HpBar> bar = RequestBar();
        ASSERT_TRUE(bar);
        bar->SetHp(50, 100);
        Tick();
        const auto rect = bar->GetComponent<Engine::UI::RectTransform>();
        const std::string where = std::to_string(width) + "x" + std::to_string(height);
        for (const float pixel : { -20.0f, 0.0f, static_cast<float>(width) + 20 }) {
            unit->SetPosition({ WorldXAt(pixel), 0, 0 });
            bar->SetHp(40, 100); // a hit: shown and placed
            Tick();
            Engine::UI::Canvas::ForceUpdateCanvases();
            const Engine::Rect box = rect->ScreenRect();
            EXPECT_NEAR(box.x, pixel > 0 ? static_cast<float>(width) - box.width : 0, 0.5f)
                << "unit at pixel " << pixel << " at " << where;
        }
        // By a quarter of a pixel: a bar just clear of a side stays over its unit, one just past it stops at the edge.
        const float half = rect->ScreenRect().width / 2;
        const float right = static_cast<float>(width);
        int64_t hp = 40;
        for (const float past : { -0.25f, 0.25f }) {
            for (const bool leftSide : { true, false }) {
                unit->SetPosition({ WorldXAt(leftSide ? half - past : right - half + past), 0, 0 });
                bar->SetHp(--hp, 100);
                Tick();
                Engine::UI::Canvas::ForceUpdateCanvases();
                const Engine::Rect box = rect->ScreenRect();
                const float edge = leftSide ? box.x : box.x + box.width;
                EXPECT_NEAR(edge, leftSide ? std::max(0.0f, -past) : std::min(right, right + past), 0.02f)
                    << (leftSide ? "left" : "right") << " side, " << past << " past, at " << where;
            }
        }
        unit->SetPosition({ WorldXAt(static_cast<float>(width) / 2), 0, 0 });
        bar->SetHp(30, 100);
        Tick();
        Engine::UI::Canvas::ForceUpdateCanvases();
        const Engine::Rect box = rect->ScreenRect();
        EXPECT_NEAR(box.x + box.width / 2, static_cast<float>(width) / 2, 0.5f) << where;
        channel->ReleaseUI(bar->NodeRef());
        receiver->following.clear();
        Ticks(10);
    }
}

// The battle's HUD stands over the world: a number or a bar by a unit on the road passes under the profile card and
// the corner's buttons, never over them.
TEST_F(WorldUITest, NumbersAndBarsDrawUnderTheBattleHud)
{
    const Ref<Engine::Node> root = AddBattleHud();
    ASSERT_TRUE(root);
    const auto hud = root->GetComponent<Engine::UI::Canvas>();
    ASSERT_TRUE(hud);
    const Ref<FollowingUI_HpBar> bar = RequestBar();
    ASSERT_TRUE(bar);
    RequestNumber(1234);
    Tick();
    ASSERT_EQ(receiver->floating.size(), 1u);
    Engine::UI::Canvas::ForceUpdateCanvases();
    const auto layerOf = [](const Engine::Node& node) {
        const auto canvas = node.GetComponentInParent<Engine::UI::Canvas>();
        return canvas ? canvas->DrawLayer() : INT_MAX;
    };
    EXPECT_LT(layerOf(receiver->floating[0]->Text()->GetNode()), hud->DrawLayer());
    EXPECT_LT(layerOf(bar->GetNode()), hud->DrawLayer());
}

// A hero's or a cell's buttons stand over the numbers that pass by, which hid a hammer's "Enhance" and its cost, and
// still under the battle's HUD; a bar stays under the numbers.
TEST_F(WorldUITest, WorldButtonsDrawOverTheNumbersAndUnderTheBattleHud)
{
    const Ref<Engine::Node> root = AddBattleHud();
    ASSERT_TRUE(root);
    const int hud = root->GetComponent<Engine::UI::Canvas>()->DrawLayer();
    RequestNumber(1234);
    Tick();
    ASSERT_EQ(receiver->floating.size(), 1u);
    const Ref<FollowingUI_HpBar> bar = RequestBar();
    ASSERT_TRUE(bar);
    const auto layerOf = [](const Engine::Node& node) {
        const auto canvas = node.GetComponentInParent<Engine::UI::Canvas>();
        return canvas ? canvas->DrawLayer() : INT_MAX;
    };
    Engine::UI::Canvas::ForceUpdateCanvases();
    const int number = layerOf(receiver->floating[0]->Text()->GetNode());
    EXPECT_LT(layerOf(bar->GetNode()), number);
    for (const char* kind :
        { "CellUnlock", "PentagramMove", "HammerMan", "LensSlot", "Overclock", "Transform", "TriggerButton" }) {
        receiver->following.clear();
        channel->RequestFollowingUI(Engine::TemplateRef<>(std::string("ui/toolkit/world/") + kind), unit, { 0, 1, 0 },
            Callback<void(Ref<Engine::Node>)>(receiver.Get(), &Receiver::Following));
        Tick();
        ASSERT_EQ(receiver->following.size(), 1u) << kind;
        Engine::UI::Canvas::ForceUpdateCanvases();
        const int button = layerOf(*receiver->following[0]);
        EXPECT_GT(button, number) << kind;
        EXPECT_LT(button, hud) << kind;
    }
}

// The HUD's side buttons stand over the road by the window's edges, and a number under them showed only in part: a
// number by either edge, at the height of a button there, keeps clear of it, at a phone's and a 3:4 window.
TEST_F(WorldUITest, ANumberByTheWindowsEdgeKeepsClearOfTheHudsSideButtons)
{
    const Ref<Engine::Node> hud = AddBattleHud();
    ASSERT_TRUE(hud);
    for (const auto [width, height] : { std::pair { 540, 960 }, std::pair { 720, 960 } }) {
        Engine::UI::Canvas::SetScreen(Engine::ScreenLayout::ForWindow(width, height));
        Engine::Camera::SetScreen(Engine::ScreenLayout::ForWindow(width, height));
        Engine::UI::Canvas::ForceUpdateCanvases();
        const glm::vec2 origin = ScreenOf({ 0, 0, 0 });
        const glm::vec2 perUnit = ScreenOf({ 1, 1, 0 }) - origin;
        const auto worldAt = [&](glm::vec2 pixel) { return glm::vec3((pixel - origin) / perUnit, 0); };
        for (const char* name : { "missionButton", "quickEmoteButton", "settingButton", "leaveButton" }) {
            const auto node = FindNamed(*hud, name);
            ASSERT_TRUE(node) << name;
            const Engine::Rect button = node->GetComponent<Engine::UI::RectTransform>()->ScreenRect();
            const float edge = button.x < static_cast<float>(width) / 2 ? 2.0f : static_cast<float>(width) - 2;
            receiver->floating.clear();
            channel->RequestFloatingUI(Engine::TemplateRef<>(DamageKey), worldAt({ edge, button.Center().y }), 123'456,
                Callback<void(Ref<FloatingUI>)>(receiver.Get(), &Receiver::Floating));
            Tick();
            ASSERT_EQ(receiver->floating.size(), 1u);
            Engine::UI::Canvas::ForceUpdateCanvases();
            const Ref<Engine::UI::Label> text = receiver->floating[0]->Text();
            const Ref<Engine::UI::RectTransform> rect = text->GetComponent<Engine::UI::RectTransform>();
            const Engine::Rect box = rect->ScreenRect();
            const float wide = text->PreferredSizeWithin(0).x * box.width / rect->GetRect().width;
            const Engine::Rect shown { box.Center().x - wide / 2, box.y, wide, box.height };
            EXPECT_TRUE(Engine::Intersect(shown, button).IsEmpty())
                << name << " at " << width << "x" << height << ": the number spans " << shown.Left() << " to "
                << shown.Right() << ", the button " << button.Left() << " to " << button.Right();
            Ticks(80);
        }
    }
}

// The road runs along the top of the field under the HUD's top band, and a number of a hit there rose under the
// band's lives and bar: a number of a hit under the band or just below it rises wholly below the band, a normal one
// and a PvP one, at a phone's and a 3:4 window; one lower down stays where the hit was.
TEST_F(WorldUITest, ANumberByTheHudsTopBandRisesWhollyBelowIt)
{
    const Ref<Engine::Node> hud = AddBattleHud();
    ASSERT_TRUE(hud);
    const auto band = FindNamed(*hud, "topHud");
    ASSERT_TRUE(band);
    for (const auto [width, height] : { std::pair { 540, 960 }, std::pair { 720, 960 } }) {
        SetWindow(width, height);
        const Engine::Rect top = band->GetComponent<Engine::UI::RectTransform>()->ScreenRect();
        const glm::vec2 origin = ScreenOf({ 0, 0, 0 });
        const glm::vec2 perUnit = ScreenOf({ 1, 1, 0 }) - origin;
        const auto worldAt = [&](glm::vec2 pixel) { return glm::vec3((pixel - origin) / perUnit, 0); };
        const float x = static_cast<float>(width) / 2;
        const std::vector<float> heights { top.Center().y, top.Bottom() - 4, top.Bottom() + 10, top.Bottom() - 200 };
        for (const char* key : { DamageKey, "Floating - Pvp Enemy Damage" }) {
            receiver->floating.clear();
            for (const float y : heights)
                channel->RequestFloatingUI(Engine::TemplateRef<>(key), worldAt({ x, y }), 123'456,
                    Callback<void(Ref<FloatingUI>)>(receiver.Get(), &Receiver::Floating));
            Tick();
            ASSERT_EQ(receiver->floating.size(), heights.size());
            Engine::UI::Canvas::ForceUpdateCanvases();
            const Ref<FloatingUI> low = receiver->floating.back();
            if (std::string(key) == DamageKey)
                EXPECT_NEAR(At(low->GetNode()).y, heights.back(), 0.5f) << width << "x" << height;
            for (int frame = 0; frame < 80; ++frame) {
                for (size_t i = 0; i < heights.size(); ++i) {
                    const Ref<Engine::UI::Label> text = receiver->floating[i]->Text();
                    if (!text->GetNode().IsActiveSelf())
                        continue;
                    const Ref<Engine::UI::RectTransform> rect = text->GetComponent<Engine::UI::RectTransform>();
                    const Engine::Rect box = rect->ScreenRect();
                    const float tall = text->PreferredSizeWithin(0).y * box.height / rect->GetRect().height;
                    EXPECT_LE(box.Center().y + tall / 2, top.Bottom() + 0.5f)
                        << key << " " << i << " in frame " << frame << " at " << width << "x" << height;
                }
                Tick();
            }
        }
    }
}

// A hero's button stands below the hero, and in a duel the lanes' boards end at the HUD's board: for a hero in the
// bottom row the button sank half under the board, whose buttons then took the taps on it, and at a phone's window
// under the hero previews over the board's right end. A button that would reach under the board or a preview stands
// above its hero; one with room below stays there. At a phone's and a 3:4 window.
TEST_F(WorldUITest, AButtonBelowAHeroByTheHudsBoardStandsAboveTheHeroInstead)
{
    const Ref<Engine::Node> root = AddBattleHud();
    ASSERT_TRUE(root);
    const auto marks = HudMarks(*root);
    ASSERT_EQ(marks.size(), 2u);
    const glm::vec3 below { 0, -0.9f, 0 };
    const Ref<Engine::Node> element = RequestFollowing("TriggerButton", below);
    ASSERT_TRUE(element);
    const Ref<Engine::UI::RectTransform> button = element->GetComponent<Engine::UI::RectTransform>();
    for (const auto [width, height] : { std::pair { 540, 960 }, std::pair { 720, 960 } })
        for (const auto& [what, mark] : marks) {
            SetWindow(width, height);
            const Engine::Rect hud = mark->ScreenRect();
            const std::string where = std::to_string(width) + "x" + std::to_string(height) + " by " + what;
            // A hero a third of a unit over the mark's top edge, and one with room for its button below it.
            for (const float overEdge : { 0.3f, 2.5f }) {
                unit->SetPosition({ WorldXAt(hud.Center().x), WorldHeightAt(hud.Top()) + overEdge, 0 });
                Tick();
                Engine::UI::Canvas::ForceUpdateCanvases();
                const Engine::Rect shown = button->ScreenRect();
                EXPECT_TRUE(Engine::Intersect(shown, hud).IsEmpty())
                    << where << ": the button spans " << shown.Bottom() << " to " << shown.Top()
                    << ", the mark's top is " << hud.Top();
                const glm::vec3 side = overEdge < 1 ? -below : below;
                EXPECT_EQ(At(*element), ScreenOf(unit->Position() + side)) << where << " " << overEdge;
            }
        }
}

// A hero's panel stands around the hero: its level on the hero's feet, its lines and button below while it is
// selected. By the HUD's board only what the panel shows counts: a hammer in the bottom row stood above its hero whole,
// its level in the road over the row above, while nothing but the level showed. At a phone's and a 3:4 window, the
// panel stays below until the selection shows its button, which would reach under the board, and it moves as the
// selection comes and goes, the hero standing still.
TEST_F(WorldUITest, AHerosPanelByTheHudsBoardStandsAboveOnlyWhileWhatItShowsWouldReachUnder)
{
    const Ref<Engine::Node> root = AddBattleHud();
    ASSERT_TRUE(root);
    const auto board = FindNamed(*root, "boardPanel");
    ASSERT_TRUE(board);
    const glm::vec3 below { 0, -1.25f, 0 };
    const Ref<Engine::Node> panel = RequestFollowing("HammerMan", below);
    ASSERT_TRUE(panel);
    const auto focus = FindNamed(*panel, "focusArea");
    ASSERT_TRUE(focus);
    for (const auto [width, height] : { std::pair { 540, 960 }, std::pair { 720, 960 } }) {
        SetWindow(width, height);
        const std::string where = std::to_string(width) + "x" + std::to_string(height);
        // The hero's feet a unit over the board's top edge: the level clears the board, the button would not.
        unit->SetPosition(
            { 0, WorldHeightAt(board->GetComponent<Engine::UI::RectTransform>()->ScreenRect().Top()) + 1, 0 });
        for (const bool selected : { false, true, false }) {
            focus->SetActive(selected);
            Tick();
            Engine::UI::Canvas::ForceUpdateCanvases();
            EXPECT_EQ(At(*panel), ScreenOf(unit->Position() + (selected ? -below : below)))
                << where << (selected ? " selected" : " not selected");
        }
    }
}

// A hero carries its skill's gauge under its feet and its panel around it, so that the panel's lines clear the gauge:
// the hammer's level "+N" stood on the gauge's bar, the flame upgrade's stood a cell above its hero, a selected
// hero's overclock or transform button covered its gauge, and a fox's tail-mark count stood on the feet of the hero
// in the cell above, over that hero's level. At a phone's and a 3:4 window, a level, chance or count stands above the
// bar, on the hero's own cell, and the rest below the bar.
TEST_F(WorldUITest, AHerosLevelStandsOnItsCellClearOfItsSkillGauge)
{
    // The gauge's sprites take their size from the shipped art.
    Engine::Window window { RenderTest::OffscreenWindow(1080, 1920) };
    Engine::Renderer renderer(window);
    Engine::SpriteAtlas atlas(MorvaneSourceDir() / "content" / "sprites", window.Scale());
    // The gauge at the skills' usual offset; each panel where its skill asks for it, with its parts below the level.
    const Engine::TemplateInstance gauge
        = Engine::TemplateLibrary::Instantiate("battle/skills/heroes/SkillGauge", unit.Get());
    ASSERT_TRUE(gauge.root);
    gauge.root->SetLocalPosition({ 0, -0.5f, 0 });
    const auto track = gauge.root->GetComponentInChildren<Engine::SpriteRenderer>();
    ASSERT_TRUE(track);
    const struct {
        const char* kind;
        glm::vec3 offset;
        const char* above; // on the hero's feet, if any ("" for the whole panel)
        std::vector<const char*> below;
    } panels[] = {
        { "HammerMan", { 0, -1.25f, 0 }, "levelText", { "chargingLabel", "chanceText", "enhanceButton" } },
        { "LensSlot", { 0, -1.25f, 0 }, "levelText", { "upgradeButton" } },
        { "Overclock", { 0, -0.5f, 0 }, "chanceText", { "overclockButton" } },
        { "Transform", { 0, -0.5f, 0 }, nullptr, { "transformButton" } },
        { "NineTailLiver", { 0, 0, 0 }, "", {} },
    };
    for (const auto& [kind, offset, above, below] : panels) {
        receiver->following.clear();
        channel->RequestFollowingUI(Engine::TemplateRef<>(std::string("ui/toolkit/world/") + kind), unit, offset,
            Callback<void(Ref<Engine::Node>)>(receiver.Get(), &Receiver::Following));
        Tick();
        ASSERT_EQ(receiver->following.size(), 1u) << kind;
        const Ref<Engine::Node> panel = receiver->following[0];
        for (const char* part : { "focusArea", "chargingLabel" }) // selected, and charging where it can
            if (const auto node = FindNamed(*panel, part))
                node->SetActive(true);
        for (const auto [width, height] : { std::pair { 540, 960 }, std::pair { 720, 960 } }) {
            window.SetSize(width, height);
            Tick();
            Engine::UI::Canvas::ForceUpdateCanvases();
            const Engine::Rect bounds = track->Bounds();
            const glm::vec2 low = ScreenOf({ bounds.Left(), bounds.Bottom(), 0 });
            const glm::vec2 high = ScreenOf({ bounds.Right(), bounds.Top(), 0 });
            const Engine::Rect bar = Engine::Rect::FromEdges(low.x, low.y, high.x, high.y);
            const std::string where = std::string(kind) + " " + std::to_string(width) + "x" + std::to_string(height);
            const auto rectOf = [&](const char* part) {
                const Ref<Engine::Node> node = *part ? FindNamed(*panel, part) : panel;
                return node->GetComponent<Engine::UI::RectTransform>()->ScreenRect();
            };
            if (above) {
                const Engine::Rect level = rectOf(above);
                EXPECT_GE(level.Bottom(), bar.Top())
                    << where << ": the " << above << " spans " << level.Bottom() << " to " << level.Top()
                    << ", the bar " << bar.Bottom() << " to " << bar.Top();
                // On the hero's cell: no higher than the hero's own point, its feet.
                EXPECT_LE(level.Top(), ScreenOf(unit->Position()).y) << where;
            }
            for (const char* part : below)
                EXPECT_LE(rectOf(part).Top(), bar.Bottom()) << where << ": " << part << " over the bar";
        }
        panel->Destroy();
        Tick();
    }
    gauge.root->DestroyImmediate(); // before the art it draws
}

// The shared rise moves and fades a number frame by frame exactly as a tween sequence of a wait, then a rise joined by
// a fade, would; it takes no tween of its own, so a thousand numbers cost one pass over a list.
TEST_F(WorldUITest, DamageNumbersRiseAndFadeAsTheirSequenceWould)
{
    Engine::Time::SetTimeScale(1.7f);
    RequestNumber(420);
    ASSERT_EQ(receiver->floating.size(), 1u);
    const Ref<FloatingUI> label = receiver->floating[0];
    const Ref<Engine::UI::RectTransform> rect = label->GetComponent<Engine::UI::RectTransform>();

    // The sequence it stands for, on a rectangle and a label of the same start.
    const Ref<Engine::Node> twin = label->GetNode().Parent()->CreateChild("twin");
    const Ref<Engine::UI::RectTransform> twinRect = Engine::UI::RectTransform::Ensure(*twin);
    const Ref<Engine::UI::Label> twinText = twin->AddComponent<Engine::UI::Label>();
    twinRect->SetAnchoredPosition(rect->AnchoredPosition());
    twinText->SetColor(label->Text()->GetColor());
    const Ref<Engine::Sequence> sequence = Engine::Tweens::NewSequence();
    sequence->AppendInterval(0.4f);
    const Ref<Engine::Tween> rise = Engine::Tweens::AnchorPosY(*twinRect, twinRect->AnchoredPosition().y + 40, 0.8f);
    rise->SetEase(Engine::Ease::OutQuad);
    sequence->Append(rise);
    const Ref<Engine::Tween> fade = Engine::Tweens::Fade(*twinText, 0, 0.8f);
    fade->SetEase(Engine::Ease::OutQuad);
    sequence->Join(fade);
    EXPECT_EQ(Engine::TweenManager::ActiveCount(), 1u);
    for (int frame = 0; frame < 90 && sequence; ++frame) {
        ASSERT_TRUE(label->IsPlaying()) << frame;
        EXPECT_EQ(rect->AnchoredPosition().y, twinRect->AnchoredPosition().y) << frame;
        EXPECT_EQ(label->Text()->GetColor().a, twinText->GetColor().a) << frame;
        Tick();
    }
    EXPECT_FALSE(sequence);
    EXPECT_FALSE(label->IsPlaying());
    EXPECT_FALSE(label->GetNode().IsActiveSelf());
    Engine::Time::SetTimeScale(1);
}

TEST_F(WorldUITest, NumbersRisingUnderTwoFoldersInOnePassStandWithinTheirOwn)
{
    // Numbers under the folder and under a second one placed elsewhere, in turn, as one pass moves them.
    for (int64_t value : { 1, 2, 3, 4 })
        RequestNumber(value);
    ASSERT_EQ(receiver->floating.size(), 4u);
    const Ref<Engine::Node> folder = receiver->floating[0]->GetNode().Parent();
    const Ref<Engine::Node> other = folder->Parent()->CreateChild("other");
    const Ref<Engine::UI::RectTransform> otherRect = Engine::UI::RectTransform::Ensure(*other);
    otherRect->SetSizeDelta({ 200, 100 });
    otherRect->SetPivot({ 0, 0 }); // its rectangle starts at its origin, where the folder's centres on it
    Engine::UI::Canvas::ForceUpdateCanvases();
    receiver->floating[1]->GetNode().SetParent(other, false);
    receiver->floating[3]->GetNode().SetParent(other, false);
    for (int frame = 0; frame < 40; ++frame) {
        Tick();
        for (const Ref<FloatingUI>& label : receiver->floating) {
            Engine::UI::RectTransform* rect = label->GetComponent<Engine::UI::RectTransform>().TryGet();
            ASSERT_TRUE(rect);
            // Placed again by its own parent's rectangle, looked up afresh, it stays where the pass put it.
            const glm::vec3 placed = label->GetNode().LocalPosition();
            rect->SetAnchoredPosition(rect->AnchoredPosition());
            EXPECT_EQ(label->GetNode().LocalPosition(), placed) << label->GetNode().Name() << " " << frame;
        }
    }
    EXPECT_NE(receiver->floating[0]->GetNode().LocalPosition(), receiver->floating[1]->GetNode().LocalPosition());
}

TEST_F(WorldUITest, AStageClearOrALostLastLifeTakesEveryNumberOffOnce)
{
    hub->GetEvent<WaveEventChannel>()->StageClear(true); // none showing: nothing happens
    for (int i = 0; i < 5; ++i)
        RequestNumber(10 + i);
    Tick();
    ASSERT_EQ(manager->ActiveFloatingCount(), 5u);
    hub->GetEvent<WaveEventChannel>()->StageClear(false);
    EXPECT_EQ(manager->ActiveFloatingCount(), 0u);
    EXPECT_EQ(pool->GetActiveCount(DamageKey), 0);
    for (const Ref<FloatingUI>& label : receiver->floating)
        EXPECT_FALSE(label->GetNode().IsActiveSelf());

    // The copies come back from the pool clean and go back again on a lost last life.
    receiver->floating.clear();
    RequestNumber(7);
    RequestNumber(8);
    Tick();
    ASSERT_EQ(receiver->floating.size(), 2u);
    EXPECT_EQ(pool->GetActiveCount(DamageKey), 2);
    hub->GetEvent<EnemyEventChannel>()->LifeDepleted();
    EXPECT_EQ(pool->GetActiveCount(DamageKey), 0);
    Ticks(90);
    EXPECT_EQ(pool->GetActiveCount(DamageKey), 0);
}

// Leaving the match takes its numbers off, and the hits still landing until the field is cleared show none.
TEST_F(WorldUITest, LeavingTheMatchTakesItsNumbersOffAndShowsNoMore)
{
    RequestNumber(10);
    RequestNumber(11);
    Tick();
    ASSERT_EQ(manager->ActiveFloatingCount(), 2u);
    const size_t shown = receiver->floating.size();
    hub->GetEvent<PlayerEventChannel>()->ForceKill();
    EXPECT_EQ(manager->ActiveFloatingCount(), 0u);
    EXPECT_EQ(pool->GetActiveCount(DamageKey), 0);
    RequestNumber(12);
    Tick();
    EXPECT_EQ(manager->ActiveFloatingCount(), 0u);
    EXPECT_EQ(receiver->floating.size(), shown);
}

// The result pauses the game, and a popup that stops it holds its clock while an online match goes on: a number up
// then would stand in mid-rise over what covers the battle, and the hits reported meanwhile would heap more up.
TEST_F(WorldUITest, WhileTheGamesClockStandsNoNumberStaysUpOrComesUp)
{
    RequestNumber(10);
    RequestNumber(11);
    Tick();
    ASSERT_EQ(manager->ActiveFloatingCount(), 2u);
    Engine::Time::SetTimeScale(0);
    Tick();
    EXPECT_EQ(manager->ActiveFloatingCount(), 0u);
    EXPECT_EQ(pool->GetActiveCount(DamageKey), 0);
    const size_t shown = receiver->floating.size();
    RequestNumber(12);
    Ticks(3);
    EXPECT_EQ(receiver->floating.size(), shown);
    EXPECT_EQ(pool->GetActiveCount(DamageKey), 0);

    Engine::Time::SetTimeScale(1);
    RequestNumber(13);
    Tick();
    EXPECT_EQ(manager->ActiveFloatingCount(), 1u);
}

// The numbers that one delivery of the simulation's events asks for go up together once its last event is handed out,
// in the order asked for; a stage clear among the events takes off those asked for before it and not those after. A
// PvP number, whose scatter the view's generator draws, goes up where it is asked for.
TEST_F(WorldUITest, TheNumbersOfADeliveryGoUpAtItsEndInTheOrderAskedFor)
{
    Lockstep::EventDispatcher& events = QuantumViewFrame::Events();
    {
        const Lockstep::EventDispatcher::DeliveryScope delivery(events);
        for (int i = 0; i < 4; ++i)
            RequestNumber(11 + i);
        EXPECT_TRUE(receiver->floating.empty());
        EXPECT_EQ(pool->GetActiveCount(DamageKey), 0);
    }
    ASSERT_EQ(receiver->floating.size(), 4u);
    EXPECT_EQ(manager->ActiveFloatingCount(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(receiver->floating[i]->Text()->Text(), std::to_string(11 + i));
        if (i > 0) // drawn over the one before
            EXPECT_GT(
                receiver->floating[i]->GetNode().SiblingIndex(), receiver->floating[i - 1]->GetNode().SiblingIndex());
    }

    receiver->floating.clear();
    {
        const Lockstep::EventDispatcher::DeliveryScope delivery(events);
        RequestNumber(21);
        hub->GetEvent<WaveEventChannel>()->StageClear(true);
        RequestNumber(22);
    }
    ASSERT_EQ(receiver->floating.size(), 1u);
    EXPECT_EQ(receiver->floating[0]->Text()->Text(), "22");
    EXPECT_EQ(manager->ActiveFloatingCount(), 1u);
    EXPECT_EQ(pool->GetActiveCount(DamageKey), 1);

    ViewPositionHelper::InitializePvp(0, std::nullopt);
    {
        const Lockstep::EventDispatcher::DeliveryScope delivery(events);
        channel->RequestFloatingUI(Engine::TemplateRef<>("Floating - Pvp Enemy Damage"), { 0, 0, 0 }, 1500,
            Callback<void(Ref<FloatingUI>)>(receiver.Get(), &Receiver::Floating));
        EXPECT_EQ(receiver->floating.size(), 2u);
    }
    ViewPositionHelper::Reset();
    EXPECT_EQ(receiver->floating.size(), 2u);
}

// A number keeps its own pool key: one handed back through the release request goes back under that key once, and the
// copy comes out again for the next number as a new one would.
TEST_F(WorldUITest, ANumberReleasedOnRequestGoesBackOnceAndComesOutAgainClean)
{
    RequestNumber(5);
    ASSERT_EQ(receiver->floating.size(), 1u);
    const Ref<FloatingUI> label = receiver->floating[0];
    channel->ReleaseUI(label->NodeRef());
    EXPECT_FALSE(label->GetNode().IsActiveSelf());
    EXPECT_EQ(manager->ActiveFloatingCount(), 0u);
    EXPECT_EQ(pool->GetActiveCount(DamageKey), 0);
    EXPECT_EQ(pool->GetQueuedCount(DamageKey), 1);
    channel->ReleaseUI(label->NodeRef()); // already back: ignored
    EXPECT_EQ(pool->GetQueuedCount(DamageKey), 1);

    RequestNumber(6);
    ASSERT_EQ(receiver->floating.size(), 2u);
    EXPECT_EQ(receiver->floating[1].Get(), label.Get());
    EXPECT_TRUE(label->GetNode().IsActiveSelf());
    EXPECT_EQ(label->Text()->Text(), "6");
    EXPECT_EQ(label->Text()->GetColor().a, 1);
    EXPECT_EQ(manager->ActiveFloatingCount(), 1u);
    EXPECT_EQ(pool->GetActiveCount(DamageKey), 1);
    Ticks(80);
    EXPECT_EQ(manager->ActiveFloatingCount(), 0u);
    EXPECT_EQ(pool->GetActiveCount(DamageKey), 0);
    // It waits with the two made ahead for a frame that asks for two, as its first frame did.
    EXPECT_EQ(pool->GetQueuedCount(DamageKey), 3);
}

// The frames that deliver a batch of hits ask for a crowd of numbers and bars at once: what the busiest frame so far
// took of each is made ahead in the frames that ask for nothing, a few a frame, so that the next busy one takes copies
// waiting instead of making them.
TEST_F(WorldUITest, ABusyFrameTakesTheNumbersAndBarsMadeAheadInTheQuietFramesBefore)
{
    constexpr int numbers = 12, bars = 3;
    const auto copies = [&](const char* key) { return pool->GetActiveCount(key) + pool->GetQueuedCount(key); };
    const auto busyFrame = [&] {
        for (int i = 0; i < numbers; ++i)
            RequestNumber(i + 1);
        for (int i = 0; i < bars; ++i)
            channel->RequestFollowingUI(Engine::TemplateRef<>(HpBarKey), unit, { 0, 1, 0 },
                Callback<void(Ref<Engine::Node>)>(receiver.Get(), &Receiver::Following));
        Tick();
    };
    busyFrame();
    ASSERT_EQ(receiver->floating.size(), size_t(numbers));
    ASSERT_EQ(receiver->following.size(), size_t(bars));
    // The busy frame makes none ahead; the quiet ones after it make eight a frame.
    EXPECT_EQ(pool->GetQueuedCount(DamageKey) + pool->GetQueuedCount(HpBarKey), 0);
    Tick();
    EXPECT_EQ(pool->GetQueuedCount(DamageKey) + pool->GetQueuedCount(HpBarKey), WorldUIManager::MadeAheadPerFrame);
    Tick();
    EXPECT_EQ(pool->GetQueuedCount(DamageKey), numbers);
    EXPECT_EQ(pool->GetQueuedCount(HpBarKey), bars);
    Ticks(3); // and no more
    EXPECT_EQ(copies(DamageKey), 2 * numbers);
    EXPECT_EQ(copies(HpBarKey), 2 * bars);

    // The first numbers still show: the next busy frame takes those made ahead, and makes none.
    ASSERT_EQ(manager->ActiveFloatingCount(), size_t(numbers));
    busyFrame();
    EXPECT_EQ(copies(DamageKey), 2 * numbers);
    EXPECT_EQ(copies(HpBarKey), 2 * bars);
    EXPECT_EQ(manager->ActiveFloatingCount(), size_t(2 * numbers));
    ASSERT_EQ(receiver->floating.size(), size_t(2 * numbers));
    const Ref<FloatingUI> last = receiver->floating.back();
    EXPECT_TRUE(last->GetNode().IsActiveSelf());
    EXPECT_EQ(last->Text()->Text(), std::to_string(numbers));
    EXPECT_EQ(last->Text()->GetColor().a, 1);
    const Ref<FollowingUI_HpBar> bar = receiver->following.back()->GetComponent<FollowingUI_HpBar>();
    ASSERT_TRUE(bar);
    EXPECT_TRUE(bar->IsFollowing());
    EXPECT_EQ(bar->GetNode().Parent()->Name(), "followingFolder");
}

// Warmed at a battle's loading, a look's copy waits in the pool, shown by nobody, for the look's first number, whose
// text the text engine has laid out in the box it shows in.
TEST_F(WorldUITest, AWarmedLookWaitsInThePoolWithItsNumberLaidOutInItsBox)
{
    constexpr const char* critical = "Floating - Critical Damage";
    auto& text = Engine::TextEngine::Instance();
    text.ClearCache();
    const int layouts = text.LayoutCount();
    manager->WarmFloatingUI(Engine::TemplateRef<>(critical));
    text.WaitForPrepared();
    EXPECT_EQ(text.LayoutCount(), layouts + 2) << "laid out on each of the engine's threads";
    EXPECT_EQ(pool->GetQueuedCount(critical), 1);
    EXPECT_EQ(pool->GetActiveCount(critical), 0);
    EXPECT_EQ(manager->ActiveFloatingCount(), 0u);

    channel->RequestFloatingUI(Engine::TemplateRef<>(critical), { 0, 0, 0 }, 1234,
        Callback<void(Ref<FloatingUI>)>(receiver.Get(), &Receiver::Floating));
    Tick();
    ASSERT_EQ(receiver->floating.size(), 1u);
    EXPECT_EQ(pool->GetActiveCount(critical) + pool->GetQueuedCount(critical), 1) << "it took the copy made ahead";
    Engine::TextSettings warmed = receiver->floating[0]->Text()->Settings();
    warmed.Text = "0";
    const int before = text.LayoutCount();
    EXPECT_LT(text.Layout(warmed)->FontSize, 56) << "the box's height shrinks it";
    EXPECT_EQ(text.LayoutCount(), before) << "the number's box is the one it was laid out in";
}

TEST_F(WorldUITest, RequestsWithoutATemplateOrWhileDamageIsHiddenCallNobody)
{
    effectSetting->SetDamageVisible(false);
    RequestNumber(5);
    channel->RequestFollowingUI(Engine::TemplateRef<>(), unit, { 0, 1, 0 },
        Callback<void(Ref<Engine::Node>)>(receiver.Get(), &Receiver::Following));
    channel->RequestFloatingUI(
        Engine::TemplateRef<>(), { 0, 0, 0 }, 5, Callback<void(Ref<FloatingUI>)>(receiver.Get(), &Receiver::Floating));
    Ticks(3);
    EXPECT_TRUE(receiver->following.empty());
    EXPECT_TRUE(receiver->floating.empty());
    EXPECT_EQ(pool->GetActiveCount(DamageKey), 0);
}

// A number's template is found once and kept, but a template that the library did not have yet, or that it took again
// under the same name, is what the next new copy is made from.
TEST_F(WorldUITest, ANumberIsMadeFromTheTemplateTheLibraryHasNow)
{
    constexpr const char* name = "test/ChangingNumber";
    auto add = [&](const char* size) {
        const std::string text = std::string("<Label id=\"t\" size=\"") + size
            + "\" with=\"FloatingUI_Enemy\" FloatingUI_Enemy.text=\"#t\" text=\"0\"/>";
        Engine::TemplateError error;
        ASSERT_TRUE(Engine::TemplateLibrary::Add(name, "test", text, &error)) << error.Text();
    };
    auto request = [&] {
        channel->RequestFloatingUI(Engine::TemplateRef<>(name), { 0, 0, 0 }, 7,
            Callback<void(Ref<FloatingUI>)>(receiver.Get(), &Receiver::Floating));
    };
    request(); // no such template yet
    EXPECT_TRUE(receiver->floating.empty());
    add("30");
    request();
    request();
    add("50");
    request(); // the two shown hold the pool's copies, so this one is new
    ASSERT_EQ(receiver->floating.size(), 3u);
    EXPECT_EQ(receiver->floating[0]->Text()->FontSize(), 30);
    EXPECT_EQ(receiver->floating[1]->Text()->FontSize(), 30);
    EXPECT_EQ(receiver->floating[2]->Text()->FontSize(), 50);
    EXPECT_EQ(pool->GetActiveCount(name), 3);
    // Every spawn of it, before and after the library took it again, is under the one key: its name.
    for (const Ref<FloatingUI>& label : receiver->floating)
        EXPECT_EQ(label->PoolKey, PoolId(name));
    const PooledTemplates::Entry* key = manager->GetPoolKey(Engine::TemplateRef<>(name));
    ASSERT_TRUE(key);
    EXPECT_EQ(key->key, PoolId(name));
    EXPECT_EQ(manager->GetPoolKey(Engine::TemplateRef<>(name)), key) << "found once";
    EXPECT_FALSE(manager->GetPoolKey(Engine::TemplateRef<>()));
    // They go back under it, and the next takes one of them.
    for (const Ref<FloatingUI>& label : receiver->floating)
        channel->ReleaseUI(label->NodeRef());
    EXPECT_EQ(pool->GetActiveCount(name), 0);
    EXPECT_EQ(pool->GetQueuedCount(name), 3);
    request();
    EXPECT_EQ(pool->GetQueuedCount(name), 2);
    EXPECT_EQ(receiver->floating.back()->PoolKey, PoolId(name));
}

// The components of a copy handed out are looked up once; a copy destroyed while out takes its entry with it, so that
// an object made later at its address is looked up afresh and found with its own.
TEST_F(WorldUITest, ACopysCachedComponentsNeverOutliveIt)
{
    const Ref<FollowingUI_HpBar> bar = RequestBar();
    RequestNumber(5);
    ASSERT_TRUE(bar);
    ASSERT_EQ(receiver->floating.size(), 1u);
    const Ref<Engine::Node> barNode = receiver->following.back();
    const Ref<Engine::Node> labelNode = receiver->floating[0]->NodeRef();
    EXPECT_EQ(manager->GetFollowingComponent(barNode).TryGet(), bar.Get());
    EXPECT_EQ(manager->GetFloatingComponent(labelNode).TryGet(), receiver->floating[0].Get());
    EXPECT_FALSE(manager->GetFloatingComponent(barNode));
    EXPECT_FALSE(manager->GetFollowingComponent({}));

    // Both destroyed while out, unreleased; objects are made until one lands where each of them was, and that one is
    // given a following component and a label of its own.
    const std::set<const void*> gone = { barNode.Get(), labelNode.Get() };
    barNode->DestroyImmediate();
    labelNode->DestroyImmediate();
    std::vector<Ref<Engine::Node>> made;
    std::set<const void*> reused;
    for (int i = 0; i < 512 && reused.size() < gone.size(); ++i) {
        const Ref<Engine::Node> node = Engine::SceneManager::ActiveScene().CreateRoot("plain");
        made.push_back(node);
        if (!gone.contains(node.Get()))
            continue;
        reused.insert(node.Get());
        const Ref<FollowingUI_TriggerButton> following = node->AddComponent<FollowingUI_TriggerButton>();
        const Ref<FloatingUI> label = node->AddComponent<FloatingUI>();
        EXPECT_EQ(manager->GetFollowingComponent(node).TryGet(), following.Get());
        EXPECT_EQ(manager->GetFloatingComponent(node).TryGet(), label.Get());
    }
    // A sanitizer's allocator holds a freed node's memory back from the objects made after it.
    if (!MORVANE_SANITIZER_ALLOCATOR)
        EXPECT_EQ(reused.size(), gone.size()) << "no object was made at a destroyed copy's address";
    // The manager keeps going: the next bar and number come whole, from new copies.
    receiver->floating.clear();
    const Ref<FollowingUI_HpBar> next = RequestBar();
    RequestNumber(6);
    ASSERT_TRUE(next);
    EXPECT_EQ(manager->GetFollowingComponent(receiver->following.back()).TryGet(), next.Get());
    ASSERT_EQ(receiver->floating.size(), 1u);
    EXPECT_EQ(receiver->floating[0]->Text()->Text(), "6");
}

TEST_F(WorldUITest, AnObjectAtADestroyedBarsAddressGoesBackUnderItsOwnKey)
{
    if (MORVANE_SANITIZER_ALLOCATOR)
        GTEST_SKIP() << "a sanitizer's allocator makes no later object at a freed node's address";
    ASSERT_TRUE(RequestBar());
    const Ref<Engine::Node> barNode = receiver->following.back();
    const void* const gone = barNode.Get();
    // Destroyed while out, unreleased; copies of a damage number are taken from the pool, recorded by nobody, until
    // one lands where the bar was.
    barNode->DestroyImmediate();
    Ref<Engine::Node> number;
    for (int i = 0; i < 512 && !number; ++i) {
        const Ref<Engine::Node> copy = pool->Spawn(DamageKey, Engine::TemplateRef<>(DamageKey).Get(), {});
        ASSERT_TRUE(copy);
        copy->SetName(std::string(DamageKey) + "(Clone)");
        if (copy.Get() == gone)
            number = copy;
    }
    ASSERT_TRUE(number) << "no copy was made at the destroyed bar's address";
    const int active = pool->GetActiveCount(DamageKey);
    channel->ReleaseUI(number);
    EXPECT_EQ(pool->GetActiveCount(DamageKey), active - 1);
    EXPECT_EQ(pool->GetQueuedCount(DamageKey), 1);
    EXPECT_FALSE(number->IsActiveSelf());
    // The bars' pool has none of it: the next bar is a bar.
    EXPECT_EQ(pool->GetQueuedCount(HpBarKey), 0);
    const Ref<FollowingUI_HpBar> next = RequestBar();
    ASSERT_TRUE(next);
    EXPECT_NE(receiver->following.back().Get(), number.Get());
}

TEST_F(WorldUITest, ReleasingAnObjectNobodyRecordedUsesItsNameWithoutCloneMarks)
{
    const Ref<Engine::Node> bar = pool->Spawn(HpBarKey, Engine::TemplateRef<>(HpBarKey).Get(), {});
    ASSERT_TRUE(bar);
    bar->SetName(std::string(" ") + HpBarKey + "(Clone) ");
    EXPECT_EQ(pool->GetActiveCount(HpBarKey), 1);
    channel->ReleaseUI(bar);
    EXPECT_EQ(pool->GetActiveCount(HpBarKey), 0);
    channel->ReleaseUI({}); // ignored
}

TEST_F(WorldUITest, APvpNumberDriftsToTheSideItScatteredTo)
{
    // A duel shows a number at each hit: where it scatters must not move the match's rules' numbers.
    const Engine::Random::State rules = Engine::Random::Shared().GetState();
    RequestNumber(1); // an enemy number stands at the unscattered point
    for (int i = 0; i < 12; ++i)
        channel->RequestFloatingUI(Engine::TemplateRef<>("Floating - Pvp Enemy Damage"), { 0, 0, 0 }, 1500,
            Callback<void(Ref<FloatingUI>)>(receiver.Get(), &Receiver::Floating));
    Tick();
    ASSERT_EQ(receiver->floating.size(), 13u);
    const float originX = receiver->floating[0]->GetComponent<Engine::UI::RectTransform>()->AnchoredPosition().x;
    std::vector<float> scattered;
    for (size_t i = 1; i < receiver->floating.size(); ++i) {
        EXPECT_EQ(receiver->floating[i]->Text()->Text(), "1.5K");
        EXPECT_GT(receiver->floating[i]->GetNode().LocalScale().x, 1.1f); // popped, shrinking
        scattered.push_back(receiver->floating[i]->GetComponent<Engine::UI::RectTransform>()->AnchoredPosition().x);
    }
    Ticks(30);
    for (size_t i = 1; i < receiver->floating.size(); ++i) {
        const float x = receiver->floating[i]->GetComponent<Engine::UI::RectTransform>()->AnchoredPosition().x;
        const float scatter = scattered[i - 1] - originX;
        // The radius is 22; the place was read after one frame, in which the side drift (at most 26) had begun.
        EXPECT_LE(std::abs(scatter), 25.0f);
        EXPECT_EQ(x - scattered[i - 1] > 0, scatter >= 0) << "scatter " << scatter;
        EXPECT_NEAR(receiver->floating[i]->GetNode().LocalScale().x, 1, 0.01f);
    }
    Ticks(60);
    EXPECT_EQ(manager->ActiveFloatingCount(), 0u);
    EXPECT_EQ(Engine::Random::Shared().GetState(), rules);
}

TEST_F(WorldUITest, AnEnemyNumberTakesItsHitAndAColourOnlyWhenItParses)
{
    RequestNumber(3);
    Tick();
    ASSERT_EQ(receiver->floating.size(), 1u);
    const auto label = RefCast<FloatingUI_Enemy>(receiver->floating[0]);
    ASSERT_TRUE(label);
    DamageInfo hit;
    hit.Damage = 3;
    label->Setup(hit, false);
    EXPECT_EQ(label->GetDamageInfo().Damage, 3);
    label->SetDamageColor("#ff0000");
    EXPECT_EQ(label->Text()->GetColor().r, 1);
    EXPECT_EQ(label->Text()->GetColor().g, 0);
    label->SetDamageColor("not a colour");
    EXPECT_EQ(label->Text()->GetColor().r, 1);
    EXPECT_EQ(label->Text()->GetColor().g, 0);
}

} // namespace
} // namespace Morvane::Template::Testing
