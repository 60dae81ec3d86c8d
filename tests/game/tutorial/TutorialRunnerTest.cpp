/*
 * Exercises the tutorial runner together with the focus mask, the dialogue box and the focus
 * presenter it works with. The runner tests write step files to the fixture's content folder,
 * build the tutorial layer over those step keys, then drive frames, taps and channel notifications
 * and read back the saved index, currency or simulation state. The mask, text box and scroll tests
 * build their own layout and call the components directly, with no step files. Screen layout,
 * running game, match session and content root are static state shared across tests, so whoever
 * changes one has to put it back.
 */
#include "game/tutorial/TutorialRunner.h"

#include "SourceDir.h"
#include "TutorialFixture.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/core/channels/WaveEventChannel.h"
#include "game/core/components/CameraSizeSetter.h"
#include "game/scenes/ServiceInitializer.h"
#include "game/tutorial/TutorialDialogue.h"
#include "game/tutorial/TutorialFocusMask.h"
#include "game/tutorial/TutorialFocusPresenter.h"
#include "game/tutorial/TutorialMatchSession.h"
#include "game/ui/toolkit/popup/ActivePopupRegistry.h"
#include "game/ui/toolkit/popup/UI_CommonAlertPopupController.h"
#include "game/ui/toolkit/toast/ActiveToastRegistry.h"
#include "game/ui/toolkit/toast/UI_DefaultToastController.h"
#include "lockstep/LocalRunner.h"
#include "simulation/MatchDefinition.h"
#include "simulation/state/MatchGlobals.h"
#include "simulation/state/RuntimeConfig.h"
#include "simulation/state/RuntimePlayer.h"

#include <gtest/gtest.h>
#include <optional>
#include <utility>

namespace Morvane::Template::Testing {
namespace {

// Adds to the tutorial fixture a runner built from step keys and a simulated tap. Step files have
// to be written before StartRunner, because the layer built there is ticked once before the method
// returns.
class TutorialRunnerTest : public TutorialFixture {
protected:
    void SetUp() override
    {
        TutorialFixture::SetUp();
        // WriteStep writes under the same folder, so steps written by a test are the ones the
        // runner finds by key.
        ServiceInitializer::SetContentRoot(content);
    }
    void TearDown() override
    {
        // These three are static and outlive the fixture object. The content root has to leave the
        // temporary folder here, since that folder is a member and is destroyed after TearDown.
        QuantumViewFrame::SetRunningGame({});
        TutorialMatchSession::Clear();
        ServiceInitializer::SetContentRoot(MorvaneSourceDir() / "content");
        TutorialFixture::TearDown();
    }

    /// The shipped tutorial layer (mask, finger, text box) with a runner over these step keys.
    Engine::Ref<TutorialRunner> StartRunner(const std::string& steps)
    {
        // The keys are pasted into the attribute as they stand, separated by commas, so a key must
        // not contain a double quote.
        const auto root = Build(R"(<Include template="ui/tutorial/TutorialLayer" steps=")" + steps + R"("/>)");
        // One frame lets the runner compare the saved index with its steps. The result is null
        // when the layer was not built or holds no runner. A runner that has just declined may
        // still be returned, and its reference turns false once pending destruction has run.
        Tick();
        const auto runner = root ? root->Find("tutorialRunner") : Engine::Ref<Engine::Node>();
        return runner ? runner->GetComponent<TutorialRunner>() : Engine::Ref<TutorialRunner>();
    }
    static void TapScreen()
    {
        // The point is the centre of a 1080 x 1920 screen, the size the resizing tests leave
        // behind. The tap is merely queued here; the following frame delivers it.
        Engine::Input::InjectTap({ 540, 960 });
        Tick();
    }
};

TEST_F(TutorialRunnerTest, ARunnerTakesChargeFromOneBelowItsFirstStepToItsLast)
{
    WriteStep("S23", R"({"StepIndex": 23})");
    WriteStep("S40", R"({"StepIndex": 40})");
    // The steps are 23 and 40, so the accepted saved values run from 22 (23 - 1, the last step
    // before the first one is done) to 40 (the last step still to do). 21 and 41 are the nearest
    // values outside on either side.
    for (const auto [saved, inCharge] : { std::pair { 21, false }, { 22, true }, { 40, true }, { 41, false } }) {
        tutorial->ResetData();
        tutorial->SetTutorialIndex(saved);
        Engine::Ref<TutorialRunner> runner = StartRunner("S23, S40");
        // A runner that is not in charge removes itself, but its reference stays true until
        // pending objects are really destroyed.
        Engine::Object::DestroyPending();
        EXPECT_EQ(bool(runner), inCharge) << saved;
        if (runner)
            runner->GetNode().Destroy();
        // Clears the runner of this round so that the next saved value meets a fresh one.
        Engine::Object::DestroyPending();
    }
}

TEST_F(TutorialRunnerTest, AClickStepCountsOnlyNotificationsOfItsWaitAndSavesAndGrantsOnCompletion)
{
    // The count is 3 and the wait begins after a one second delay, so notifications sent during
    // that second must be lost.
    WriteStep("Click", R"({"StepIndex": 0, "ConditionType": "ButtonClick", "ConditionParam": "Key",
        "ConditionRepeatCount": 3, "DelayBeforeStart": 1, "Rewards": [{"CurrencyIdx": 90002, "Amount": 100}]})");
    WriteStep("Next", R"({"StepIndex": 1})");
    const auto runner = StartRunner("Click, Next");
    ASSERT_TRUE(runner);
    channel->NotifyCondition("Key");
    channel->NotifyCondition("Key");
    // 70 frames outlast the delay. The two notifications above came before the wait and should not
    // count.
    Ticks(70);
    channel->NotifyCondition("Other");
    channel->NotifyCondition("Key");
    channel->NotifyCondition("Key");
    Tick();
    // Two matching notifications have been counted here, with "Other" ignored. Had the early pair
    // counted as well, the total would be 4 and the step already over.
    EXPECT_EQ(tutorial->TutorialIndex(), 0);
    channel->NotifyCondition("Key");
    Tick();
    // The third match completes the step: the saved index becomes StepIndex + 1, the reward is
    // paid, and the runner moves on to the next step in the same go.
    EXPECT_EQ(tutorial->TutorialIndex(), 1);
    EXPECT_EQ(currency->GetCurrencyAmount(Gold), 100);
    EXPECT_EQ(runner->CurrentStepIndex(), 1);
}

TEST_F(TutorialRunnerTest, GatesPassAtOnceOnWhatHappenedWhileTheRunnerWasUpAndBadParametersPassWithALog)
{
    // A step without a condition type waits for a tap. It keeps the runner on step 0 while the
    // wave and popup events below are raised, so the later gates can pass only on what was
    // remembered.
    WriteStep("Hold", R"({"StepIndex": 0})");
    WriteStep("Wave", R"({"StepIndex": 1, "ConditionType": "WaveStarted", "ConditionParam": "3"})");
    WriteStep("Word", R"({"StepIndex": 2, "ConditionType": "WaveStarted", "ConditionParam": "three"})");
    WriteStep("Popup", R"({"StepIndex": 3, "ConditionType": "PopupOpened", "WaitOpenPopup": "Popup_InGameResult"})");
    WriteStep("Later", R"({"StepIndex": 4, "ConditionType": "WaveStarted", "ConditionParam": "9"})");
    const auto runner = StartRunner("Hold, Wave, Word, Popup, Later");
    ASSERT_TRUE(runner);
    // Wave 4 satisfies the gate for wave 3, as a gate asks for its wave or a later one. It does
    // not satisfy the gate for wave 9.
    hub->GetEvent<WaveEventChannel>()->WaveStart(1, 4, 10);
    popupChannel->RequestPopupOpen(EPopupType::Popup_InGameResult);
    Ticks(2);
    TapScreen();
    Ticks(5);
    // One tap ends step 0, then steps 1, 2 and 3 fall through without further input: wave 4 is
    // past 3, "three" cannot be read as a number, and the popup was already opened. The saved
    // index is therefore 3 + 1 = 4.
    EXPECT_EQ(tutorial->TutorialIndex(), 4);
    // Logged looks for this text as a substring of the pending reports, so the wording here must
    // match the runner's message exactly.
    EXPECT_TRUE(Logged("WaveStarted 조건의 ConditionParam('three')이 웨이브 번호가 아님"));
    hub->GetEvent<WaveEventChannel>()->WaveStart(1, 9, 10);
    Ticks(2);
    EXPECT_EQ(tutorial->TutorialIndex(), 5);
}

TEST_F(TutorialRunnerTest, TheTapThatFinishesTheTypingDoesNotCountNorOneBeforeTheTapDelay)
{
    // The step needs a tap on finished words, and the tap counts only once 0.5 s have gone by.
    WriteStep("Talk", R"({"StepIndex": 0, "UseDialogue": true, "DialogueKey": "tutorial_welcome",
        "DialogueTapDelay": 0.5})");
    WriteStep("Next", R"({"StepIndex": 1})");
    ASSERT_TRUE(StartRunner("Talk, Next"));
    Ticks(3);
    TapScreen(); // finishes the typing
    Ticks(2);
    TapScreen(); // still within the delay
    Ticks(2);
    // Neither tap has advanced the step. A tap that both finished the typing and counted would
    // have saved 1 here.
    EXPECT_EQ(tutorial->TutorialIndex(), 0);
    // With the few frames already spent, 40 more carry the step past the half second, so the next
    // tap is the first that may count.
    Ticks(40);
    TapScreen();
    Ticks(2);
    EXPECT_EQ(tutorial->TutorialIndex(), 1);
}

// Away from the tutorial's match, words wait for the notice on show (the match's rewards, as the lobby opens) to go,
// and take no tap meanwhile.
TEST_F(TutorialRunnerTest, AwayFromTheMatchTheWordsWaitForTheNoticeOnShow)
{
    WriteStep("Talk", R"({"StepIndex": 0, "UseDialogue": true, "DialogueKey": "tutorial_welcome"})");
    WriteStep("Next", R"({"StepIndex": 1})");
    // The toast stands on a root of its own outside the tutorial layer. Registering it is what
    // makes it a notice on show for the dialogue.
    const auto toast
        = Engine::SceneManager::ActiveScene().CreateRoot("toast")->AddComponent<UI_DefaultToastController>();
    ActiveToastRegistry::Register(toast);
    const auto runner = StartRunner("Talk, Next");
    ASSERT_TRUE(runner);
    const auto dialogue = runner->GetNode().Parent()->Find("tutorialDialogue")->GetComponent<TutorialDialogue>();
    Ticks(30);
    EXPECT_FALSE(dialogue->IsShown());
    TapScreen();
    Ticks(2);
    // The tap made while the words were held back is dropped, not kept for when they appear.
    EXPECT_EQ(tutorial->TutorialIndex(), 0);

    // The toast's node still exists after this; leaving the registry is enough to let the words
    // through.
    ActiveToastRegistry::Unregister(toast);
    Ticks(2);
    EXPECT_TRUE(dialogue->IsShown());
    // Gives the typing time to run out by itself. A tap during the typing would merely finish it,
    // and the single tap below would not complete the step.
    Ticks(60);
    TapScreen();
    Ticks(2);
    EXPECT_EQ(tutorial->TutorialIndex(), 1);
}

TEST_F(TutorialRunnerTest, TheFinalStepClearsTheTutorialAndTheRunnerRemovesItself)
{
    WriteStep("End", R"({"StepIndex": 23, "ConditionType": "Auto", "IsFinalStep": true,
        "Rewards": [{"CurrencyIdx": 90002, "Amount": 5}]})");
    // One below the step's index, the lowest saved value at which a runner over this step takes
    // charge.
    tutorial->SetTutorialIndex(22);
    Engine::Ref<TutorialRunner> runner = StartRunner("End");
    Ticks(3);
    // The runner's removal of itself is deferred, so the reference can be checked for false only
    // after this.
    Engine::Object::DestroyPending();
    EXPECT_TRUE(tutorial->IsTutorialClear());
    // Clearing the tutorial does not replace the usual save: the index still becomes 23 + 1 = 24,
    // and the reward is still granted.
    EXPECT_EQ(tutorial->TutorialIndex(), 24);
    EXPECT_EQ(currency->GetCurrencyAmount(Gold), 5);
    EXPECT_FALSE(runner);
}

TEST_F(TutorialRunnerTest, InTheTutorialMatchAStepFreezesTheSimulationAndItsCoinReachesTheLocalLane)
{
    // The simulation is a real local game, advanced by hand with game->Tick(), while Tick()
    // advances the frames in which the runner works. A change asked for by a step needs both to
    // become visible.
    RuntimeConfig config;
    config.Seed = 3;
    config.MaxLife = 10;
    config.StartCoin = 100;
    auto game = std::make_shared<Lockstep::LocalRunner>(std::make_shared<MatchDefinition>(),
        std::make_shared<RuntimeConfig>(config), Lockstep::LocalRunnerOptions {}, QuantumViewFrame::SharedEvents());
    game->Start();
    game->AddPlayer(0, std::make_shared<RuntimePlayer>());
    // The running game and the active session have to be in place before the runner starts, since
    // its first step already pauses the match.
    QuantumViewFrame::SetRunningGame(game);
    TutorialMatchSession::SetActive();
    // Returns a copy of the globals in the verified frame of the moment, so it is called again
    // after ticking instead of being held on to.
    const auto globals = [&] { return ::Globals(*game->Verified()); };

    // This currency goes to the coin of the match, unlike 90002 in the tests above, which lands in
    // the player's account.
    WriteStep("Paused", R"({"StepIndex": 0, "ConditionType": "ButtonClick", "ConditionParam": "Go",
        "PauseGame": true, "Rewards": [{"CurrencyIdx": 91001, "Amount": 50}]})");
    WriteStep("Next", R"({"StepIndex": 1})");
    ASSERT_TRUE(StartRunner("Paused, Next"));
    Tick();
    game->Tick();
    game->Tick();
    // Raw values are fixed point with 65536 standing for 1, so 0 is a stopped simulation and 65536
    // normal speed.
    EXPECT_EQ(globals().GameSpeed.Raw, 0);
    // Read after the pause has taken hold, so the later difference shows the reward and not the
    // starting coin.
    const int64_t before = globals().PlayerCoin0.Raw;
    channel->NotifyCondition("Go");
    Ticks(2);
    game->Tick();
    game->Tick();
    EXPECT_EQ(globals().GameSpeed.Raw, 65536);
    // 50 coins are 50 * 65536 = 3276800 in raw units. They arrive for player 0, the slot added
    // above.
    EXPECT_EQ(globals().PlayerCoin0.Raw, before + 50 * 65536);
}

TEST_F(TutorialRunnerTest, TheMaskPassesTouchesOnlyThroughItsHoleOnceItHasOpened)
{
    const auto root = Build(R"(<RectTransform fill="true">
        <RectTransform id="mask" fill="true" with="DimImage TutorialFocusMask" color="#000000b0"/>
        <RectTransform id="target" anchorMin="0.5, 0.5" anchorMax="0.5, 0.5" sizeDelta="100, 50"/>
    </RectTransform>)");
    // No frame has run since the layout was built, so without this the target's screen rectangle
    // could not be relied on.
    Engine::UI::Canvas::ForceUpdateCanvases();
    const auto mask = root->Find("mask")->GetComponent<TutorialFocusMask>();
    const auto target = root->Find("target")->GetComponent<Engine::UI::RectTransform>();
    const glm::vec2 center = target->ScreenRect().Center();
    // True means that the mask catches the touch, false that it lets it through to what lies
    // beneath. The checks below read the same way.
    EXPECT_FALSE(mask->IsRaycastLocationValid(center)); // not focusing: everything reaches what lies beneath

    mask->FocusOnUI(target, 0.3f, 0.3f, 20);
    const float scale = Engine::UI::Canvas::Screen().scale;
    // The padding of 20 is in screen pixels on either side and is not scaled, hence 100 * scale +
    // 40. The final size is reported from the call on, even while the hole is still closing in.
    EXPECT_NEAR(mask->HoleSizeScreen().x, 100 * scale + 40, 0.5f);
    EXPECT_NEAR(mask->HoleSizeScreen().y, 50 * scale + 40, 0.5f);
    EXPECT_TRUE(mask->IsRaycastLocationValid(center)); // the hole is still closing in
    Ticks(30);
    EXPECT_FALSE(mask->IsRaycastLocationValid(center));
    // The hole reaches 25 * scale + 20 pixels above the centre, so a point 200 * scale above it
    // lies outside: at scale 1 that is 45 against 200.
    EXPECT_TRUE(mask->IsRaycastLocationValid(center + glm::vec2(0, 200 * scale)));

    mask->SetMaskVisible(false);
    mask->FocusOnUI(target, 0, 0.3f, 20); // an invisible mask opens at once, and still catches what misses the hole
    EXPECT_FALSE(mask->IsRaycastLocationValid(center));
    EXPECT_TRUE(mask->IsRaycastLocationValid(center + glm::vec2(0, 200 * scale)));

    // Overrides the open hole: the centre, let through a moment ago, is now caught.
    mask->BlockAllTouch();
    EXPECT_TRUE(mask->IsRaycastLocationValid(center));
    mask->ReleaseFocus();
    // Releasing switches the node off, and a mask that is off lets touches through everywhere.
    EXPECT_FALSE(mask->GetNode().IsActiveSelf());
    EXPECT_FALSE(mask->IsRaycastLocationValid(center));
}

/// A world focus's size, authored on a 9:16 window, frames the same ground on every shape: on a 3:4 window the hole
/// was a third wider than the captain lesson's board, on a tall phone taller than it.
TEST_F(TutorialRunnerTest, AWorldFocusFramesTheSameGroundOnEveryWindowShape)
{
    const auto root = Build(R"(<RectTransform fill="true">
        <RectTransform id="mask" fill="true" with="DimImage TutorialFocusMask" color="#000000b0"/>
    </RectTransform>)");
    const auto camera = Engine::SceneManager::ActiveScene().CreateRoot("camera")->AddComponent<CameraSizeSetter>();
    const auto mask = root->Find("mask")->GetComponent<TutorialFocusMask>();
    std::optional<glm::vec2> reference; // the hole's size over world units, on 9:16
    // The first entry has to stay 9:16 because it sets the reference. 720 x 960 is 3:4, 540 x 1170
    // a tall phone, and 1080 x 1920 repeats the first shape at twice the size, to show that
    // resolution does not matter.
    for (const auto [width, height] : { std::pair { 540, 960 }, { 720, 960 }, { 540, 1170 }, { 1080, 1920 } }) {
        const Engine::ScreenLayout screen = Engine::ScreenLayout::ForWindow(width, height);
        // Canvas and camera hold the screen layout separately. With just one of them set, the hole
        // and the projected ground would be measured against different windows.
        Engine::UI::Canvas::SetScreen(screen);
        Engine::Camera::SetScreen(screen);
        Tick();
        const auto lens = camera->GetComponent<Engine::Camera>();
        // The screen distance between two points one world unit apart. It is taken anew for each
        // window, after the frame in which the camera has fitted itself.
        const float pixelsPerUnit = (lens->WorldToScreen({ 1, 0 }) - lens->WorldToScreen({ 0, 0 })).x;
        mask->FocusOnWorld({ 0, 0 }, { 0.72f, 0.17f }, 0.2f, 0);
        const glm::vec2 units = mask->HoleSizeScreen() / pixelsPerUnit;
        if (!reference)
            reference = units;
        EXPECT_NEAR(units.x, reference->x, 0.01f) << width << " x " << height;
        EXPECT_NEAR(units.y, reference->y, 0.01f) << width << " x " << height;
    }
    // Both layouts are static and would carry over into later tests, whose taps expect a 1080 x
    // 1920 screen.
    Engine::UI::Canvas::SetScreen(Engine::ScreenLayout::ForWindow(1080, 1920));
    Engine::Camera::SetScreen(std::nullopt);
}

/// A window resized under a focus moves what the hole frames: the hole, and the touches it let through, stayed where
/// the target had stood, so that a lesson's button, laid out anew, could no longer be tapped.
TEST_F(TutorialRunnerTest, TheHoleKeepsToItsTargetWhenTheWindowChangesSize)
{
    // The target is anchored to the bottom centre, so its place on the screen shifts with the
    // window's size and a hole left behind would miss it.
    const auto root = Build(R"(<RectTransform fill="true">
        <RectTransform id="mask" fill="true" with="DimImage TutorialFocusMask" color="#000000b0"/>
        <RectTransform id="target" anchorMin="0.5, 0" anchorMax="0.5, 0" pivot="0.5, 0" anchoredPosition="0, 200" sizeDelta="300, 120"/>
    </RectTransform>)");
    const auto camera = Engine::SceneManager::ActiveScene().CreateRoot("camera")->AddComponent<CameraSizeSetter>();
    const auto lens = camera->GetComponent<Engine::Camera>();
    const auto mask = root->Find("mask")->GetComponent<TutorialFocusMask>();
    const auto target = root->Find("target")->GetComponent<Engine::UI::RectTransform>();
    const glm::vec2 ground { 0.5f, -2 };
    // Sets both layouts, then runs a frame so that the canvas is laid out anew and the mask can
    // follow.
    const auto resize = [](int width, int height) {
        const Engine::ScreenLayout screen = Engine::ScreenLayout::ForWindow(width, height);
        Engine::UI::Canvas::SetScreen(screen);
        Engine::Camera::SetScreen(screen);
        Tick();
    };
    const std::pair<int, int> windows[] = { { 1440, 1920 }, { 1080, 2340 }, { 540, 960 } };

    resize(1080, 1920);
    // The focus is set once, before the loop. Nothing in the loop sets it again, so the hole has
    // to find its target by itself after each resize.
    mask->FocusOnUI(target, 0, 0.3f, 20);
    Ticks(30);
    for (const auto [width, height] : windows) {
        resize(width, height);
        const Engine::Rect rect = target->ScreenRect();
        EXPECT_NEAR(mask->HoleCenterScreen().x, rect.Center().x, 0.5f) << width << " x " << height;
        EXPECT_NEAR(mask->HoleCenterScreen().y, rect.Center().y, 0.5f) << width << " x " << height;
        // The margin stays at 20 pixels a side whatever the window, while the target's own width
        // is scaled with the canvas.
        EXPECT_NEAR(mask->HoleSizeScreen().x, rect.width + 40, 0.5f) << width << " x " << height;
        EXPECT_FALSE(mask->IsRaycastLocationValid(rect.Center())) << width << " x " << height;
        EXPECT_TRUE(mask->IsRaycastLocationValid(rect.Center() + glm::vec2(0, rect.height * 2)));
    }

    // Returns to a size that is not in the list, so that the first window of the loop is again a
    // real change.
    resize(1080, 1920);
    mask->FocusOnWorld(ground, { 0.72f, 0.17f }, 0, 0);
    for (const auto [width, height] : windows) {
        resize(width, height);
        Tick(); // the camera fits itself to the window in a late update of its own: the hole follows a frame on
        const glm::vec2 spot = lens->WorldToScreen(ground);
        EXPECT_NEAR(mask->HoleCenterScreen().x, spot.x, 0.5f) << width << " x " << height;
        EXPECT_NEAR(mask->HoleCenterScreen().y, spot.y, 0.5f) << width << " x " << height;
        EXPECT_FALSE(mask->IsRaycastLocationValid(spot)) << width << " x " << height;
    }

    // A released mask frames nothing more.
    mask->ReleaseFocus();
    // A resize is what made the hole follow above; after the release it must not bring the focus
    // back. It also leaves the canvas at 1080 x 1920, so just the camera needs restoring
    // afterwards.
    resize(1080, 1920);
    EXPECT_FALSE(mask->IsRaycastLocationValid(target->ScreenRect().Center()));
    Engine::Camera::SetScreen(std::nullopt);
}

TEST_F(TutorialRunnerTest, TheTextBoxStandsAtTheTopUnlessItWouldCoverTheFocusHoleOrAnOpenPopup)
{
    const auto layer = Build(R"(<Include template="ui/tutorial/TutorialLayer"/>)");
    const auto fillScreen = [](const Engine::Ref<Engine::Node>& node) { // as the game's root canvases do
        node->GetComponent<Engine::UI::RectTransform>()->SetAnchors({ 0, 0 }, { 1, 1 });
        node->GetComponent<Engine::UI::RectTransform>()->SetSizeDelta({ 0, 0 });
    };
    fillScreen(layer);
    ASSERT_TRUE(layer);
    // "high" lies 400 to 520 below the top, "low" 500 to 620 above the bottom, "lowest" 200 to 350
    // above it, and the popup's frame 250 to 850 below the top. The popup and its dimmer fill the
    // screen, so the box can find a place only if it keeps clear of the frame and not of the whole
    // popup.
    const auto shapes = Build(R"(<RectTransform fill="true">
        <RectTransform id="high" anchorMin="0.5, 1" anchorMax="0.5, 1" pivot="0.5, 1" anchoredPosition="0, -400" sizeDelta="200, 120"/>
        <RectTransform id="low" anchorMin="0.5, 0" anchorMax="0.5, 0" pivot="0.5, 0" anchoredPosition="0, 500" sizeDelta="200, 120"/>
        <RectTransform id="lowest" anchorMin="0, 0" anchorMax="0, 0" pivot="0, 0" anchoredPosition="120, 200" sizeDelta="150, 150"/>
        <RectTransform id="popup" fill="true" with="UI_CommonAlertPopupController">
          <RectTransform name="dimmer" fill="true"/>
          <RectTransform name="frame" anchorMin="0.5, 1" anchorMax="0.5, 1" pivot="0.5, 1" anchoredPosition="0, -250" sizeDelta="900, 600"/>
        </RectTransform>
    </RectTransform>)");
    ASSERT_TRUE(shapes);
    fillScreen(shapes);
    const auto dialogue = layer->Find("tutorialDialogue")->GetComponent<TutorialDialogue>();
    const auto mask = layer->Find("tutorialMask")->GetComponent<TutorialFocusMask>();
    const auto box
        = layer->Find("tutorialDialogue/dialoguePanel/dialogueBox")->GetComponent<Engine::UI::RectTransform>();
    const auto rectOf = [&](const char* id) { return shapes->Find(id)->GetComponent<Engine::UI::RectTransform>(); };
    const auto popup = shapes->Find("popup")->GetComponent<UI_CommonAlertPopupController>();
    // Kept out of the way until the holes alone have been tried.
    popup->GetNode().SetActive(false);
    const auto shown = [&] {
        Tick(); // a node shown just now is laid out by the end of this frame: the box follows in the next
        Tick();
        Engine::UI::Canvas::ForceUpdateCanvases();
        return std::pair(dialogue->Place(), box->ScreenRect());
    };

    dialogue->Show("tutorial_welcome", true);
    const auto [alone, topRect] = shown();
    EXPECT_EQ(alone, ETutorialDialoguePlace::Top) << "nothing to keep clear of";
    const float scale = Engine::UI::Canvas::Screen().scale;
    const Engine::Rect screen = box->GetNode().Parent()->GetComponent<Engine::UI::RectTransform>()->ScreenRect();
    // Screen y grows upwards, so 300 units below the top edge is a subtraction, and the distance
    // from the bottom edge further down is an addition.
    EXPECT_NEAR(topRect.Top(), screen.Top() - 300 * scale, 1);

    // The box at the top begins 300 below the edge and would run over this hole, which begins at
    // 400.
    mask->FocusOnUI(rectOf("high"), 0, 0, 20); // a hole under the box's place at the top
    const auto [underHole, bottomRect] = shown();
    EXPECT_EQ(underHole, ETutorialDialoguePlace::Bottom);
    EXPECT_NEAR(bottomRect.Bottom(), screen.Bottom() + 60 * scale, 1);
    EXPECT_TRUE(Engine::Intersect(bottomRect, rectOf("high")->ScreenRect()).IsEmpty());

    mask->ReleaseFocus();
    mask->FocusOnUI(rectOf("low"), 0, 0, 20); // the finger points low: the box goes back up
    EXPECT_EQ(shown().first, ETutorialDialoguePlace::Top);

    // A popup opened from the focused target (a hero's recipe from its slot) stands where the box would.
    popup->Initialize(EPopupType::Popup_CommonAlert);
    // The popup counts for the box once it is both shown and registered. Its frame begins 250
    // below the top, over the place the box takes there.
    popup->GetNode().SetActive(true);
    ActivePopupRegistry::Register(popup);
    EXPECT_EQ(shown().first, ETutorialDialoguePlace::Bottom);
    // Unless the hole lies at the bottom (a spell's slot, tapped once for its card and again to merge): the box
    // over the hole would take the tap, and at the top it would hide the card's name, so it stands between the two.
    mask->ReleaseFocus();
    // This hole begins 200 above the bottom, in the way of a box that stands 60 above it, while
    // the popup still occupies the top.
    mask->FocusOnUI(rectOf("lowest"), 0, 0, 20);
    const auto [between, betweenRect] = shown();
    EXPECT_EQ(between, ETutorialDialoguePlace::Between);
    const Engine::Rect frame = shapes->Find("popup/frame")->GetComponent<Engine::UI::RectTransform>()->ScreenRect();
    EXPECT_TRUE(Engine::Intersect(betweenRect, frame).IsEmpty()) << "the card stays readable";
    EXPECT_TRUE(Engine::Intersect(betweenRect, rectOf("lowest")->ScreenRect()).IsEmpty()) << "the hole takes the tap";
    // Together with the next check this holds the gap under the frame to between 0.5 and 100
    // canvas units, so a box that drifted down towards the hole would fail.
    EXPECT_LT(betweenRect.Top(), frame.Bottom() - 0.5f * scale) << "just under the card, its nearest free height";
    EXPECT_GT(betweenRect.Top(), frame.Bottom() - 100 * scale);
    // With no free height between them the box keeps to the top, over the popup rather than the hole.
    shapes->Find("popup/frame")->GetComponent<Engine::UI::RectTransform>()->SetSizeDelta({ 900, 1300 });
    // The frame now ends 250 + 1300 = 1550 below the top. On a canvas 1920 high that leaves 370
    // above the bottom, and the hole with its padding takes up nearly that much.
    EXPECT_EQ(shown().first, ETutorialDialoguePlace::Top);
    ActivePopupRegistry::Unregister(popup);
    // Same answer for another reason: without the popup the top is free again, and the hole still
    // bars the bottom.
    EXPECT_EQ(shown().first, ETutorialDialoguePlace::Top);
    dialogue->Hide();
}

TEST_F(TutorialRunnerTest, AFocusedTargetOutsideItsScrollViewIsCentredAndOneInsideStays)
{
    // The view is 400 high over rows of 2000. "near" sits 100 below the top of the rows and is in
    // view at the start; "far" sits at 1000 and is not.
    const auto root = Build(R"(<RectTransform fill="true">
        <RectTransform id="mask" fill="true" with="DimImage TutorialFocusMask" color="#000000b0"/>
        <ScrollView id="list" content="#rows" horizontal="false" vertical="true" anchorMin="0.5, 0.5" anchorMax="0.5, 0.5"
            sizeDelta="400, 400" movement="Clamped">
          <RectTransform id="rows" anchorMin="0, 1" anchorMax="1, 1" pivot="0.5, 1" sizeDelta="0, 2000">
            <RectTransform id="near" with="TutorialTrigger" triggerKey="Near" triggerMode="Manual"
                anchorMin="0.5, 1" anchorMax="0.5, 1" anchoredPosition="0, -100" sizeDelta="100, 100"/>
            <RectTransform id="far" with="TutorialTrigger" triggerKey="Far" triggerMode="Manual"
                anchorMin="0.5, 1" anchorMax="0.5, 1" anchoredPosition="0, -1000" sizeDelta="100, 100"/>
          </RectTransform>
        </ScrollView>
    </RectTransform>)");
    Engine::UI::Canvas::ForceUpdateCanvases();
    // The presenter is used without a runner. It reaches its targets by the trigger keys given in
    // the layout.
    const auto presenter
        = Engine::New<TutorialFocusPresenter>(root->Find("mask")->GetComponent<TutorialFocusMask>(), channel);
    const auto rows = root->Find("list/rows")->GetComponent<Engine::UI::RectTransform>();
    const auto list = root->Find("list")->GetComponent<Engine::UI::RectTransform>();
    const glm::vec2 start = rows->AnchoredPosition();

    auto near = std::make_shared<TutorialStepData>();
    near->UseFocus = true;
    near->FocusTargetKey = "Near";
    // The call runs on by itself over the following frames, so its effect shows only after
    // ticking.
    presenter->SetupFocusAsync(near, {}).Forget();
    Ticks(30);
    // Compared exactly: a target already in view must not move the content at all, not even to
    // centre it.
    EXPECT_EQ(rows->AnchoredPosition(), start);

    // Copied from the first step so that the target key is the one difference between the two
    // cases.
    auto far = std::make_shared<TutorialStepData>(*near);
    far->FocusTargetKey = "Far";
    presenter->SetupFocusAsync(far, {}).Forget();
    Ticks(10); // within the 0.35 s the content is on its way
    // Scrolling down moves the content up, so its y grows. Centring "far" takes 1000 - 200 = 800,
    // well inside the 2000 - 400 = 1600 that the clamped view allows.
    EXPECT_GT(rows->AnchoredPosition().y, start.y);
    // 30 frames in all outlast the 0.35 s of scrolling, so the position read below is the final
    // one.
    Ticks(20);
    Engine::UI::Canvas::ForceUpdateCanvases();
    const auto target = root->Find("list/rows/far")->GetComponent<Engine::UI::RectTransform>();
    EXPECT_NEAR(target->ScreenRect().Center().y, list->ScreenRect().Center().y, 1.0f);
    EXPECT_TRUE(TutorialFocusPresenter::IsFullyVisible(*target, *list));
}

} // namespace
} // namespace Morvane::Template::Testing
