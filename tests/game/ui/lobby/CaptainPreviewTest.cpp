/*
 * Taps the lobby's captain, changes its skin and closes popups, then reads the outcome from the
 * animator, the skin controller and the toggle. The preview is initialised and registered as a
 * service before the tap area is enabled, because enabling already asks the captain for a motion.
 * From then on the toggle counts taps, refuses those that fall inside its lock, and changes
 * between the standing and the flying state. Locks and motions run on game time, so the tests step
 * frames between taps.
 */
#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/ui/Selectable.h"
#include "game/battle/units/captain/CaptainAnimationController.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/player/hero/UserCommanderSkinModel.h"
#include "game/ui/lobby/captain/LobbyCaptainPreviewManager.h"
#include "game/ui/lobby/captain/UI_CaptainPreviewAnimationToggle.h"
#include "game/ui/toolkit/PlayerDataFixture.h"
#include "game/ui/toolkit/popup/ActivePopupRegistry.h"

#include <gtest/gtest.h>

namespace Morvane::Template::Testing {
namespace {

/// The lobby's captain model with the shipped skins, and its tap area, as the lobby wires them.
class CaptainPreviewTest : public PlayerDataFixture {
protected:
    void SetUp() override
    {
        PlayerDataFixture::SetUp();
        SceneServiceLocator::Initialize();
        const auto model
            = Build(R"(<Node with="LobbyCaptainPreviewManager" animationController="#body" drawLayer="1001">
              <Node id="body" with="CaptainAnimationController" skinRoot="#skinRoot" facingTarget="#facing" idleTweenPlayer="">
                <Node id="facing"><Node id="skinRoot"/></Node>
              </Node>
            </Node>)");
        preview = model->GetComponent<LobbyCaptainPreviewManager>();
        SceneServiceLocator::Instance()->Register<ILobbyCaptainPreviewService>(
            static_cast<ILobbyCaptainPreviewService*>(preview.Get()));
        Finish(preview->Initialize());
        // Built inactive, so that the toggle is first enabled by the SetActive below, once root
        // and toggle are set.
        const auto tapArea = Build(R"(<RectTransform active="false" sizeDelta="400, 400">
              <Button id="tap" sprite="" sizeDelta="400, 400" with="UI_CaptainPreviewAnimationToggle" button="#tap" effectTransform="#effect"/>
              <RectTransform id="effect"/>
            </RectTransform>)");
        root = tapArea;
        toggle = Child("tap")->GetComponent<UI_CaptainPreviewAnimationToggle>();
        tapArea->SetActive(true);
        Ticks(30); // the cross-fade into the resting motion that enabling asked for
    }
    void TearDown() override
    {
        // Cleared before the base class tears down, so the locator does not carry this test's
        // preview into the next one.
        SceneServiceLocator::Instance()->Clear();
        PlayerDataFixture::TearDown();
    }
    // Searches the tap area only; the captain's own nodes hang under the preview and are reached
    // through it.
    Engine::Ref<Engine::Node> Child(std::string_view name) const
    {
        return root->FindInChildren([name](const Engine::Node& node) { return node.Name() == name; });
    }
    /// The state the captain plays or is crossing into, after a frame for the triggers.
    std::string Motion() const
    {
        // Each call moves time on by a frame, which counts towards locks and clips. Calling it
        // twice is therefore not the same as calling it once.
        Tick();
        const auto animator = preview->GetComponentInChildren<Engine::Animator>(true);
        if (!animator)
            return "";
        // During a cross-fade the current state is still the old one, so the state being entered
        // takes precedence.
        const auto next = animator->NextState();
        return next ? next->name : animator->CurrentState().name;
    }
    void Tap() const { Child("tap")->GetComponent<Engine::UI::Button>()->Click(); }
    // Half a second follows each tap, longer than the 0.3 s lock, so each one is counted. The
    // easter egg's lock in the flying state outlasts this wait, so taps there would be lost.
    void Taps(int count)
    {
        for (int i = 0; i < count; ++i) {
            Tap();
            Ticks(30); // past every lock of the standing state
        }
    }
    std::string SkinKey() const
    {
        return preview->GetComponentInChildren<CaptainAnimationController>(true)->CurrentSkinKey();
    }

    Engine::Ref<Engine::Node> root;
    Engine::Ref<LobbyCaptainPreviewManager> preview;
    Engine::Ref<UI_CaptainPreviewAnimationToggle> toggle;
};

TEST_F(CaptainPreviewTest, TheEquippedSkinShowsAndAnUnknownOrHiddenSkinFallsBackToTheDefault)
{
    EXPECT_EQ(SkinKey(), "Captain - 10000 - azure") << "nothing equipped: the first shown skin";
    struct Case {
        int skin;
        const char* key;
    };
    // The order matters: ember is shown first, so the azure expected for 600003 proves that the
    // fallback replaces a skin already on screen instead of leaving the last one.
    for (const Case c : { Case { 600002, "Captain - 10000 - ember" }, Case { 600003, "Captain - 10000 - azure" },
             Case { 12345, "Captain - 10000 - azure" } }) {
        preview->ShowSkin(c.skin);
        Ticks(3);
        EXPECT_EQ(SkinKey(), c.key) << c.skin;
    }
    const auto animator = preview->GetComponentInChildren<Engine::Animator>(true);
    // Each renderer has to carry the drawLayer given in the template, as a single part left on
    // another layer would be sorted apart from the rest of the captain.
    for (const auto& renderer : preview->GetComponentsInChildren<Engine::SpriteRenderer>(true))
        EXPECT_EQ(renderer->GetSprite().Layer(), 1001) << "between the lobby's two canvases";
    EXPECT_GT(preview->EasterEggLength(), 0);
    EXPECT_TRUE(animator);
}

TEST_F(CaptainPreviewTest, TapsAttackUntilTheTenthSwitchesToFlyingWhereTheyPlayTheEasterEgg)
{
    Tap();
    EXPECT_NE(Motion().find("attack"), std::string::npos);
    EXPECT_TRUE(toggle->IsMotionPlaying());
    // Only the one frame of Motion() has passed since the first tap.
    Tap(); // inside the 0.3 s lock: not counted
    EXPECT_EQ(toggle->PressCount(), 1);
    Ticks(30);
    EXPECT_FALSE(toggle->IsMotionPlaying());

    // One tap is counted already, so these eight make nine and the switch must not have happened
    // yet.
    Taps(8);
    EXPECT_FALSE(toggle->IsSecondActive());
    EXPECT_FALSE(Child("effect")->IsActiveSelf()) << "hidden until a switch";
    Tap();
    EXPECT_TRUE(toggle->IsSecondActive()) << "the tenth counted tap";
    // The switch uses up the count, which starts again from zero.
    EXPECT_EQ(toggle->PressCount(), 0);
    EXPECT_TRUE(Child("effect")->IsActiveSelf());
    EXPECT_EQ(Motion(), "fly");
    Ticks(22); // the top of the hop
    const auto rig = preview->GetComponentInChildren<Engine::Animator>(true)->GetNode().LocalPosition();
    EXPECT_GT(rig.y, 0.1f);
    EXPECT_LT(rig.y, 1.0f) << "a hop of a few pixels in world units, not off the screen";
    // With the frame in Motion() and the 22 above, 31 frames have passed since the switch, enough
    // for the next tap to be accepted.
    Ticks(8);

    Tap();
    EXPECT_EQ(Motion(), "tumble");
    Ticks(30);
    // 31 frames are about 0.52 s, already beyond the ordinary lock; the 40 that follow bring it to
    // about 1.2 s, when the clip is over.
    EXPECT_TRUE(toggle->IsMotionPlaying()) << "locked for the clip's length, not 0.3 s";
    Ticks(40);
    EXPECT_FALSE(toggle->IsMotionPlaying());
    EXPECT_EQ(Motion(), "fly") << "back to flying after the easter egg";
}

TEST_F(CaptainPreviewTest, ClosingAPopupRestsTheCaptainAndADisabledLockDoesNotOutliveTheToggle)
{
    Tap();
    // Switched off and on with no frame between, so the lock cannot have run out by itself and
    // only enabling can have cleared it.
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_FALSE(toggle->IsMotionPlaying()) << "enabling clears a cancelled lock";
    EXPECT_EQ(toggle->PressCount(), 1) << "and keeps the count";

    Ticks(60);
    popupChannel->RecentPopupClose();
    EXPECT_EQ(Motion(), "idle");
}

} // namespace
} // namespace Morvane::Template::Testing
