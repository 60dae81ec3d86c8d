/*
 * Builds small nodes from inline XML and checks how the tween components behave as nodes are
 * enabled, disabled, skipped and looped. The fixture registers each snippet as a template of its
 * own, instantiates it and adds it to the active scene, after which the tests step frames and read
 * the node's scale, position or rotation. The players hide a node by giving it zero scale, so a
 * scale of 0 means waiting and 1 means at rest.
 */
#include "engine/base/Time.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/ui/RectTransform.h"
#include "game/core/tween/TweenPlayer.h"
#include "game/core/tween/UIMotionTweens.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

class TweenComponentsTest : public Engine::Testing::SceneFixture {
protected:
    void TearDown() override
    {
        // The time scale is global, and the first test sets it to 0; left so, it would stop scaled
        // time in the tests that follow.
        Engine::Time::SetTimeScale(1);
        SceneFixture::TearDown();
    }
    Engine::Ref<Engine::Node> Make(std::string_view xml)
    {
        // The counter goes into the template name, so a test can make several nodes without one
        // snippet taking the name of another. The increment is done here, and the next line reuses
        // the same number.
        Engine::TemplateLibrary::Add("test/Tween" + std::to_string(++_made), "test/Tween.xml", xml);
        auto instance = Engine::TemplateLibrary::Instantiate("test/Tween" + std::to_string(_made), nullptr);
        Engine::SceneManager::ActiveScene().AddRoot(*instance.detached);
        return instance.root;
    }
    static float ScaleX(const Engine::Node& node) { return node.LocalScale().x; }

private:
    int _made = 0;
};

TEST_F(TweenComponentsTest, ADelayedPlayerStaysHiddenOnRealTimeAndADisableDropsItsRequest)
{
    Engine::Time::SetTimeScale(0); // the delay runs on real time
    const auto node = Make(R"(<Node with="TweenPlayer" tweenType="Pop" delay="1"/>)");
    Ticks(50);
    EXPECT_EQ(ScaleX(*node), 0);
    Ticks(80);
    EXPECT_FLOAT_EQ(ScaleX(*node), 1); // popped and back

    // Switched off during its delay, it never plays that request; switched on again, it asks anew.
    node->SetActive(false);
    node->SetActive(true);
    Ticks(30);
    node->SetActive(false);
    // The 30 frames before and these 60 together outlast the one-second delay, so a request that
    // survived the disable would have shown the node by now.
    Ticks(60);
    EXPECT_EQ(ScaleX(*node), 0);
    node->SetActive(true);
    Ticks(130);
    EXPECT_FLOAT_EQ(ScaleX(*node), 1);
}

TEST_F(TweenComponentsTest, SkippingAPendingPlayJumpsToTheEndAndAFadeWithoutAGroupDoesNothing)
{
    const auto node = Make(R"(<Node with="TweenPlayer" tweenType="Stamp" delay="5"/>)");
    Tick();
    EXPECT_EQ(ScaleX(*node), 0);
    // The play is still waiting out its five-second delay, so no tween is running yet. Skipping
    // must nevertheless put the node in its final state and leave nothing current.
    node->GetComponent<TweenPlayer>()->SkipToEnd();
    EXPECT_FLOAT_EQ(ScaleX(*node), 1);
    EXPECT_FALSE(node->GetComponent<TweenPlayer>()->CurrentTween());
    Ticks(400);
    EXPECT_FLOAT_EQ(ScaleX(*node), 1); // the delayed request is gone

    const auto fade = Make(R"(<Node with="TweenPlayer" tweenType="Fade"/>)");
    Tick();
    // With nothing to fade, the player must not leave the node hidden at zero scale either.
    EXPECT_FLOAT_EQ(ScaleX(*fade), 1);
    EXPECT_FALSE(fade->GetComponent<TweenPlayer>()->CurrentTween());
}

TEST_F(TweenComponentsTest, LoopsYoyoOrRestartAndAnAutoPlayHappensOnce)
{
    const auto pop = Make(R"(<Node with="TweenPlayer" tweenType="Pop" loop="true"/>)");
    // The starting values lie outside the expected range on the far side, so the first frame
    // replaces both.
    float highest = 0, lowest = 10;
    for (int i = 0; i < 300; ++i) {
        Tick();
        highest = std::max(highest, ScaleX(*pop));
        lowest = std::min(lowest, ScaleX(*pop));
    }
    EXPECT_NEAR(highest, 1.15f, 0.01f);
    // The lowest scale stays at 1 because sampling starts after a frame: neither the hidden zero
    // nor a dip below rest may appear between loops.
    EXPECT_NEAR(lowest, 1.0f, 0.01f);
    EXPECT_TRUE(pop->GetComponent<TweenPlayer>()->CurrentTween());

    // With playOnEnable off the player still plays once at its start, but enabling the node again
    // must not replay it.
    const auto once = Make(R"(<Node with="TweenPlayer" tweenType="Pop" playOnEnable="false" hidden="false"/>)");
    Tick();
    const auto player = once->GetComponent<TweenPlayer>();
    EXPECT_TRUE(player->CurrentTween());
    Ticks(60);
    once->SetActive(false);
    once->SetActive(true);
    Tick();
    EXPECT_FALSE(player->CurrentTween());
}

TEST_F(TweenComponentsTest, ASlideEndsOnItsPlaceAndTurnsAreRandomOrEndless)
{
    const auto slide = Make(R"(<RectTransform anchoredPosition="100, 50" with="MoveXTween"/>)");
    const auto rect = slide->GetComponent<Engine::UI::RectTransform>();
    // Read before any frame has run: the slide moves to its starting point at once, 100 - 1500 =
    // -1400, so the element is not seen at its place first.
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, 100 - 1500);
    Ticks(30);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, 100);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, 50);

    // Equal bounds leave the random angle only one value, 30, and a duration of 0 applies it
    // without a frame.
    const auto turn = Make(R"(<Node with="RandomRotatePlayer" duration="0" minAngle="30" maxAngle="30"/>)");
    EXPECT_NEAR(turn->LocalEulerAngles().z, -30, 1e-3); // clockwise, at once

    const auto spin = Make(R"(<Node with="UIRotateTween" duration="0"/>)");
    // The step is kept very short so that the endless turn is caught partway; disabling the node
    // then has to put the rotation back to zero.
    Tick(0.005);
    const float half = spin->LocalEulerAngles().z;
    EXPECT_GT(std::abs(half), 1);
    spin->SetActive(false);
    EXPECT_EQ(spin->LocalEulerAngles().z, 0);
}

} // namespace
} // namespace Morvane::Template
